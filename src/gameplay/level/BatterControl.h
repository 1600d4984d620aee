#pragma once
// The combo meter of the level HUD. Every delivered dish is one hit; hits that follow each other
// within the window (a 0.2 s refill of the circle, then a 3 s drain) build a combo of up to five,
// shown as a bar of five steps, and hits 3, 4 and 5 of a combo pay the restaurant's combo rewards.
// The sixth hit starts the bar again at one step, so a long chain pays on hits 3-5, 8-10, 13-15...
#include <array>
#include <functional>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Reflection.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"

namespace game {

class BatterControl : public eng::Behaviour {
 public:
  ENG_OBJECT(BatterControl, eng::Behaviour)

  static constexpr int kMaxHits = 5;
  static constexpr float kRefillTime = 0.2f;
  static constexpr float kBarTime = 0.3f;
  static constexpr int kComboTipLevel = 10801;
  static constexpr int kComboTip = 7;  // GuidanceType::ComboTu

  using Action = std::function<void()>;

  // The level scene's neighbours, joined by the scene root; an unset link does nothing.
  struct Links {
    // The HUD's coin count (TopBar::SetMainGoalCoinType).
    std::function<void(int)> SetMainGoalCoinType;
    // The tutorial (Tutorial::DoGoodModeTu), activated and run with a finish action.
    std::function<void(int type, const eng::Vec3& pos, Action finish)> DoGoodModeTu;
  } links;

  // ---- scene data ----
  eng::Ref<eng::ui::Image> batterCircle;      // radial fill: the time left in the window
  eng::Ref<eng::ui::Image> batterHorizontal;  // horizontal fill: the combo bar
  float buffTime = 3.f;                       // seconds of the drain

  // Rewards of combos 3, 4 and 5, read from the sheets for the current restaurant when it starts.
  std::array<int, 3> comboRewardArr{};
  int CutHitCount = 0;
  bool isGTCdTime = true;

  // One hit; called for every delivered dish.
  void FillBatterCircle();
  // Pays the reward of a combo count (3, 4 or 5; any other pays nothing).
  void CalcComboReward(int comboNum);

 protected:
  void OnFirstRun() override;

 private:
  void ReadRewards();
  void Drain();
  void Lapse();
  void ShowComboTip();
  eng::Tween FillTo(const eng::Ref<eng::ui::Image>& img, float to, float duration);

  eng::Tween _tweener;    // refill of the circle
  eng::Tween _tweener_1;  // drain of the circle
  eng::Tween _tweener_2;  // the bar
  bool rewardsRead_ = false;
  bool comboTipAsked_ = false;
};

}  // namespace game
