#pragma once
// Demonstration pause state: an id and nothing else.
#include "core/fsm/simple/FsmSystem.h"

namespace game {

class PauseState : public PaskUtil::FsmSystem::FSMState {
 public:
  ENG_OBJECT(PauseState, PaskUtil::FsmSystem::FSMState)

 protected:
  void OnCreated() override { stateID = PaskUtil::FsmSystem::StateID::Pause; }
};

}  // namespace game
