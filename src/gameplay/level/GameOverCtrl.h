#pragma once
// The level end of the "Restaurant" scene. The order slots call GameWin when the last order of the
// current wave has closed, and the HUD's countdown when a timed level's time is up with its goal
// reached; two seconds of game time later the result opens: the success dialog when the main goal is
// reached, else the out-of-customers dialog, which may bring extra customers and a later GameWin.
#include <functional>

#include "engine/Component.h"
#include "engine/Reflection.h"

namespace game {

class GameOverCtrl : public eng::Behaviour {
 public:
  ENG_OBJECT(GameOverCtrl, eng::Behaviour)

  static constexpr float kResultDelay = 2.f;

  // Combo coins earned in the running level, for the success dialog; zeroed when the level scene
  // starts (this component is part of it) and raised by the combo meter.
  inline static int ComboReward = 0;

  // The level scene's neighbours, joined by the scene root.
  struct Links {
    // The HUD (TopBar::IsMainGoalFinish); unset, the goal counts as missed.
    std::function<bool()> IsMainGoalFinish;
    // LevelSucceedDialog::Show and CustomerLackDialog::Show; unset, the dialog's templates are
    // opened on the level's dialog module directly.
    std::function<void()> ShowLevelSucceedDialog;
    std::function<void()> ShowCustomerLackDialog;
  } links;

  void GameWin();
  // A GameWin is waiting out its delay.
  bool IsResultPending() const { return pending_; }

 protected:
  void OnCreated() override;
  void OnDisabled() override;

 private:
  void ShowResult();
  bool pending_ = false;
};

}  // namespace game
