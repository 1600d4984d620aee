#pragma once
// A small state machine beside the Dunmar one: states are components carrying their own transition
// table, and a plain machine object moves between them by transition id. Nothing is raised: every
// refused operation writes one line to the error log and changes nothing.
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

namespace PaskUtil {

// Only scopes the nested types.
class FsmSystem : public eng::Behaviour {
 public:
  ENG_OBJECT(FsmSystem, eng::Behaviour)

  enum class Transition : int { NullTransition = 0, MenuToPlay = 1 };
  enum class StateID : int { NullStateID = 0, Menu = 1, Play = 2, Pause = 3, GameOver = 4 };

  // The enumerator's name, or the number of a value without one.
  static std::string NameOf(Transition t);
  static std::string NameOf(StateID id);

  class FSMSystem;

  class FSMState : public eng::Behaviour {
   public:
    ENG_OBJECT(FSMState, eng::Behaviour)

    StateID ID() const { return stateID; }
    void set_FSM(FSMSystem* machine) { fsm = machine; }

    // When the machine makes this state current by a transition.
    virtual void DoBeforeEntering() {}
    // When a transition takes the machine away from this state.
    virtual void DoBeforeLeaving() {}
    // Per-frame hooks of the current state for whoever drives the machine: Reason decides whether to
    // leave (it performs the transition), Act does the state's work of the frame.
    virtual void Reason() {}
    virtual void Act() {}

    void AddTransition(Transition trans, StateID id);
    void DeleteTransition(Transition trans);
    // The target stored for `trans`, or NullStateID.
    StateID GetOutputState(Transition trans) const;

   protected:
    std::unordered_map<Transition, StateID> map;
    StateID stateID = StateID::NullStateID;
    FSMSystem* fsm = nullptr;
  };

  class FSMSystem {
   public:
    FSMSystem() = default;

    StateID CurrentStateID() const { return currentStateID; }
    // Null once the current state's component has been destroyed.
    FSMState* CurrentState() const { return currentState.get(); }
    const std::vector<eng::Ref<FSMState>>& States() const { return states; }

    // Makes `state` current without running any hook.
    void SetCurrentState(FSMState* state);
    // The first state added becomes the current (initial) state, without hooks.
    void AddState(FSMState* state);
    // Removes the first state with that id; the current state is kept even when it is that one.
    void DeleteState(StateID id);
    void PerformTransition(Transition trans);

   private:
    std::vector<eng::Ref<FSMState>> states;
    StateID currentStateID = StateID::NullStateID;
    eng::Ref<FSMState> currentState;
  };
};

}  // namespace PaskUtil
