#pragma once
// Controller of the state-machine demonstration: builds the machine from the state components below it.
#include <memory>

#include "core/fsm/simple/FsmSystem.h"

namespace game {

class Control : public eng::Behaviour {
 public:
  ENG_OBJECT(Control, eng::Behaviour)

  // A new machine holding every state component of this object and its active descendants, in
  // hierarchy order, with the first MenuState found as its current state.
  void MakeFsm();
  void SetTransition(PaskUtil::FsmSystem::Transition t);

  std::unique_ptr<PaskUtil::FsmSystem::FSMSystem> fsm;
};

}  // namespace game
