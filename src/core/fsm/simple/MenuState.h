#pragma once
// Demonstration menu state: a press of the primary pointer button starts play.
#include <functional>

#include "core/fsm/simple/FsmSystem.h"

namespace game {

class Control;

class MenuState : public PaskUtil::FsmSystem::FSMState {
 public:
  ENG_OBJECT(MenuState, PaskUtil::FsmSystem::FSMState)

  void Reason() override;
  void Act() override {}
  void DoBeforeEntering() override;
  void DoBeforeLeaving() override;

  eng::Ref<game::Control> Control;

  // Stops every running tween without completing it; set by the tween engine when it exists.
  static std::function<void()>& StopAllTweens();

 protected:
  void OnCreated() override;
};

}  // namespace game
