#pragma once
// Demonstration game-over state: an id and nothing else.
#include "core/fsm/simple/FsmSystem.h"

namespace game {

class GameOverState : public PaskUtil::FsmSystem::FSMState {
 public:
  ENG_OBJECT(GameOverState, PaskUtil::FsmSystem::FSMState)

 protected:
  void OnCreated() override { stateID = PaskUtil::FsmSystem::StateID::GameOver; }
};

}  // namespace game
