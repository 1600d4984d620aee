/*
 * Moves a machine between state components by looking up a transition in the current state's own
 * table. States fill their tables with AddTransition; the machine collects states with AddState,
 * and PerformTransition asks the current one for a target id, finds the state with that id and
 * runs the leave and enter hooks. The machine holds states through engine references, which read
 * as null after destruction, so they are tested before use.
 */
#include "core/fsm/simple/FsmSystem.h"

#include "engine/Log.h"

ENG_REGISTER(PaskUtil::FsmSystem, "PaskUtil.FsmSystem") {}
ENG_REGISTER(PaskUtil::FsmSystem::FSMState, "PaskUtil.FsmSystem.FSMState") {}

namespace PaskUtil {

namespace {
constexpr const char* kTag = "FsmSystem";
}

std::string FsmSystem::NameOf(Transition t) {
  switch (t) {
    case Transition::NullTransition:
      return "NullTransition";
    case Transition::MenuToPlay:
      return "MenuToPlay";
  }
  return std::to_string(static_cast<int>(t));
}

std::string FsmSystem::NameOf(StateID id) {
  switch (id) {
    case StateID::NullStateID:
      return "NullStateID";
    case StateID::Menu:
      return "Menu";
    case StateID::Play:
      return "Play";
    case StateID::Pause:
      return "Pause";
    case StateID::GameOver:
      return "GameOver";
  }
  return std::to_string(static_cast<int>(id));
}

// ---------------------------------------------------------------- FSMState

void FsmSystem::FSMState::AddTransition(Transition trans, StateID id) {
  if (trans == Transition::NullTransition) {
    eng::Log::Error(kTag, "FSMState ERROR: NullTransition is not allowed for a real transition");
    return;
  }
  if (id == StateID::NullStateID) {
    eng::Log::Error(kTag, "FSMState ERROR: NullStateID is not allowed for a real ID");
    return;
  }
  // A transition has one target per state: if MenuToPlay already leads to Play, adding it again
  // with Pause is refused and Play stays.
  if (map.count(trans)) {
    eng::Log::Error(kTag, "FSMState ERROR: State " + NameOf(stateID) + " already has transition " +
                              NameOf(trans) + "Impossible to assign to another state");
    return;
  }
  map.emplace(trans, id);
}

void FsmSystem::FSMState::DeleteTransition(Transition trans) {
  if (trans == Transition::NullTransition) {
    eng::Log::Error(kTag, "FSMState ERROR: NullTransition is not allowed");
    return;
  }
  // erase returns how many entries went, 1 or 0, so only a transition that was not there reaches
  // the error.
  if (map.erase(trans)) return;
  eng::Log::Error(kTag, "FSMState ERROR: Transition " + NameOf(trans) + " passed to " + NameOf(stateID) +
                            " was not on the state's transition list");
}

FsmSystem::StateID FsmSystem::FSMState::GetOutputState(Transition trans) const {
  auto it = map.find(trans);
  // AddTransition refuses NullStateID as a target, which leaves that value free to mean "no such
  // transition".
  return it == map.end() ? StateID::NullStateID : it->second;
}

// ---------------------------------------------------------------- FSMSystem

void FsmSystem::FSMSystem::SetCurrentState(FSMState* state) {
  if (!state) {
    eng::Log::Error(kTag, "FSM ERROR: Null reference is not allowed as the current state");
    return;
  }
  currentState = state;
  // The id is stored beside the reference, so it can still be reported after the state's component
  // is gone.
  currentStateID = state->ID();
}

void FsmSystem::FSMSystem::AddState(FSMState* state) {
  if (!state) {
    eng::Log::Error(kTag, "FSM ERROR: Null reference is not allowed");
    return;
  }
  // With an empty list there is no id to collide with, so the duplicate check is skipped.
  if (states.empty()) {
    state->set_FSM(this);  // the first state is current at once and may ask for a transition
    states.emplace_back(state);
    currentState = state;
    currentStateID = state->ID();
    return;
  }
  for (auto& s : states) {
    // Ids are compared, not pointers, so a second component with the same id is refused too. That
    // includes two states that both still have NullStateID.
    if (s && s->ID() == state->ID()) {
      eng::Log::Error(kTag, "FSM ERROR: Impossible to add state " + NameOf(state->ID()) +
                                " because state has already been added");
      return;
    }
  }
  states.emplace_back(state);
  state->set_FSM(this);
}

void FsmSystem::FSMSystem::DeleteState(StateID id) {
  if (id == StateID::NullStateID) {
    eng::Log::Error(kTag, "FSM ERROR: NullStateID is not allowed for a real state");
    return;
  }
  for (auto it = states.begin(); it != states.end(); ++it) {
    if (*it && (*it)->ID() == id) {
      // Erasing invalidates the iterator, so the method must return at once instead of continuing
      // the loop.
      states.erase(it);
      return;
    }
  }
  eng::Log::Error(
      kTag, "FSM ERROR: Impossible to delete state " + NameOf(id) + ". It was not on the list of states");
}

void FsmSystem::FSMSystem::PerformTransition(Transition trans) {
  if (trans == Transition::NullTransition) {
    eng::Log::Error(kTag, "FSM ERROR: NullTransition is not allowed for a real transition");
    return;
  }
  FSMState* current = currentState.get();
  if (!current) {
    eng::Log::Error(kTag, "FSM ERROR: No current state to perform transition " + NameOf(trans));
    return;
  }
  // For example, a Menu state that maps MenuToPlay to Play yields Play here, and the loop below
  // then looks for the state with that id.
  StateID target = current->GetOutputState(trans);
  if (target == StateID::NullStateID) {
    eng::Log::Error(kTag, "FSM ERROR: State " + NameOf(currentStateID) +
                              " does not have a target state  for transition " + NameOf(trans));
    return;
  }
  currentStateID = target;
  for (auto& s : states) {
    if (s && s->ID() == target) {
      // Copied to a plain pointer before any hook runs, because a hook that adds or deletes states
      // can invalidate s.
      FSMState* next = s.get();
      // The old state is still CurrentState() while it leaves, and the new one is already current
      // when it enters, so a transition requested from DoBeforeEntering starts from the new state.
      current->DoBeforeLeaving();
      currentState = next;
      next->DoBeforeEntering();
      // Returning here also keeps the loop from touching the list again after the hooks may have
      // changed it.
      return;
    }
  }
}

}  // namespace PaskUtil
