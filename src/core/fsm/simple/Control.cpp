/*
 * Builds the demonstration machine from the state components under this object and forwards
 * transition requests to it.
 */
#include "core/fsm/simple/Control.h"

#include "core/fsm/simple/MenuState.h"
#include "engine/Element.h"
#include "engine/Log.h"

ENG_REGISTER(game::Control, "game.Control") {
  t.Method("MakeFsm", &game::Control::MakeFsm);
  t.Method("SetTransition", &game::Control::SetTransition);
}

namespace game {

void Control::MakeFsm() {
  fsm = std::make_unique<PaskUtil::FsmSystem::FSMSystem>();
  for (auto* state : element().FindAllInSubtree<PaskUtil::FsmSystem::FSMState>()) fsm->AddState(state);
  // Replaces the first added state, which AddState made current. With no MenuState the call logs
  // an error and that first state stays.
  fsm->SetCurrentState(element().FindInSubtree<MenuState>());
}

void Control::SetTransition(PaskUtil::FsmSystem::Transition t) {
  if (!fsm) {
    eng::Log::Error("Control", "SetTransition before MakeFsm; ignored");
    return;
  }
  fsm->PerformTransition(t);
}

}  // namespace game
