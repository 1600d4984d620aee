/*
 * Runs one state at a time out of a fixed set, passing ticks and events to the current state and
 * keeping named data slots for all of them. Construction fills the state table and leaves the
 * machine idle; Start enters the first state, ChangeState moves between states, and Shutdown
 * leaves the current one and destroys the rest of the setup. State types are checked against
 * FsmState<T> before lookup, which goes by exact type name. The machine owns its states, while the
 * owner object is only pointed to.
 */
#pragma once
// A state machine with an owner of type T and the states it was built with. States are keyed by the
// full name of their own type, so a machine holds at most one state of each type.
#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/base/DunmarException.h"
#include "core/base/OrderedMap.h"
#include "core/base/Text.h"
#include "core/base/Type.h"
#include "core/fsm/FsmBase.h"
#include "core/fsm/FsmState.h"
#include "core/fsm/IFsm.h"
#include "core/fsm/Utility.h"
#include "core/fsm/Variable.h"

namespace Dunmar::Fsm {

template <class T>
using FsmStates = std::vector<std::unique_ptr<FsmState<T>>>;

// Builds a state list from freshly made states: MakeStates<Owner>(std::make_unique<A>(), ...).
template <class T, class... S>
FsmStates<T> MakeStates(std::unique_ptr<S>... states) {
  // Filled by push_back in argument order, because an initializer list would have to copy the
  // unique_ptrs.
  FsmStates<T> list;
  list.reserve(sizeof...(S));
  (list.push_back(std::move(states)), ...);
  return list;
}

template <class T>
class Fsm final : public FsmBase, public IFsm<T> {
 public:
  // Initialises every state (OnInit) in array order; raises on a missing owner, an empty list, a
  // missing entry or two states of one type.
  Fsm(std::string_view name, T* owner, FsmStates<T> states) : FsmBase(name), m_Owner(owner) {
    if (!owner) throw DunmarException("FSM owner is invalid.");
    if (states.empty()) throw DunmarException("FSM states is invalid.");
    for (auto& state : states) {
      if (!state) throw DunmarException("FSM states is invalid.");
      // Taken from the object's dynamic type, not FsmState<T>. The reference points into the
      // process-wide name table, so it outlives the move of `state` below.
      const std::string& key = game::TypeNameOf(*state);
      if (m_States.contains(key))
        throw DunmarException(game::Text::Format("FSM '{0}' state '{1}' is already exist.",
                                                 Utility::Text::GetFullName<T>(name), key));
      FsmState<T>* added = m_States.emplace(key, std::move(state)).first->get();
      // The state is already in the table during its OnInit, but those later in the list are not,
      // so a lookup of a later state returns null here.
      added->OnInit(this);
    }
    // Construction ends with no current state, so ticks do nothing until Start is called.
    m_CurrentStateTime = 0;
    m_CurrentState = nullptr;
    m_IsDestroyed = false;
  }

  using IFsm<T>::Start;
  using IFsm<T>::HasState;
  using IFsm<T>::GetState;
  using IFsm<T>::GetData;
  using IFsm<T>::SetData;

  // ---- queries ----
  const std::string& Name() const override { return FsmBase::Name(); }
  T* Owner() const override { return m_Owner; }
  const game::Type& OwnerType() const override { return game::Type::Of<T>(); }
  int FsmStateCount() const override { return static_cast<int>(m_States.size()); }
  bool IsRunning() const override { return m_CurrentState != nullptr; }
  bool IsDestroyed() const override { return m_IsDestroyed; }
  FsmState<T>* CurrentState() const override { return m_CurrentState; }
  // Both branches return a reference that outlives the machine: a cached type name or the static
  // empty string.
  const std::string& CurrentStateName() const override {
    static const std::string none;
    return m_CurrentState ? game::TypeNameOf(*m_CurrentState) : none;
  }
  float CurrentStateTime() const override { return m_CurrentStateTime; }
  int currentStateId = 0;  // kept for the game's states; the framework never touches it
  int ID() const { return m_Id; }
  void set_ID(int id) { m_Id = id; }

  // ---- states ----
  void Start(const game::Type* stateType) override {
    if (IsRunning()) throw DunmarException("FSM is running, can not start again.");
    CheckStateType(stateType);
    StartState(*stateType);
  }
  bool HasState(const game::Type* stateType) const override {
    CheckStateType(stateType);
    return m_States.contains(stateType->FullName());
  }
  // Finds the exact type only: asking for a base class of a registered state passes the type check
  // but returns null. The pointer stays owned by the machine.
  FsmState<T>* GetState(const game::Type* stateType) const override {
    CheckStateType(stateType);
    return FindState(stateType->FullName());
  }
  std::vector<FsmState<T>*> GetAllStates() const override {
    std::vector<FsmState<T>*> all;
    all.reserve(m_States.size());
    for (auto& [key, state] : m_States) all.push_back(state.get());
    return all;
  }

  // ---- events ----
  void FireEvent(const std::any& sender, int eventId) override { FireEvent(sender, eventId, std::any()); }
  void FireEvent(const std::any& sender, int eventId, const std::any& userData) override {
    // An event needs a running machine; unlike Update, which quietly returns, this raises when no
    // state is current.
    if (!m_CurrentState) throw DunmarException("Current state is invalid.");
    m_CurrentState->OnEvent(this, sender, eventId, userData);
  }

  // ---- data slots ----
  bool HasData(std::string_view name) const override {
    CheckDataName(name);
    return m_Datas.contains(name);
  }
  std::shared_ptr<Variable<>> GetData(std::string_view name) const override {
    CheckDataName(name);
    const auto* data = m_Datas.find(name);
    return data ? *data : nullptr;
  }
  // A null `data` is stored like any other value: HasData then returns true while GetData returns
  // null. RemoveData is what frees the name.
  void SetData(std::string_view name, std::shared_ptr<Variable<>> data) override {
    CheckDataName(name);
    m_Datas.insert_or_assign(std::string(name), std::move(data));
  }
  bool RemoveData(std::string_view name) override {
    CheckDataName(name);
    return m_Datas.erase(name);
  }

 protected:
  void StartState(const game::Type& stateType) override {
    if (IsRunning()) throw DunmarException("FSM is running, can not start again.");
    FsmState<T>* state = FindState(stateType.FullName());
    // Raised before any field changes, so a failed start leaves the machine idle. After Shutdown
    // the table is empty, so a restart also ends here.
    if (!state)
      throw DunmarException(game::Text::Format("FSM '{0}' can not start state '{1}' which is not exist.",
                                               Utility::Text::GetFullName<T>(Name()), stateType.FullName()));
    m_CurrentStateTime = 0;
    // Set before OnEnter so that the state can already change to another one from there;
    // ChangeState raises without a current state.
    m_CurrentState = state;
    state->OnEnter(this);
  }
  FsmState<T>* FindState(const std::string& key) const override {
    const auto* state = m_States.find(key);
    return state ? state->get() : nullptr;
  }

 private:
  // Friendship is not inherited, so concrete states reach ChangeState only through members of
  // FsmState<T>.
  friend class FsmState<T>;

  template <class TState>
  void ChangeState() {
    ChangeState(game::TypeOf<TState>());
  }
  // Leaves the current state and enters the target, also when they are the same state.
  void ChangeState(const game::Type* stateType) {
    if (!m_CurrentState) throw DunmarException("Current state is invalid.");
    FsmState<T>* state = GetState(stateType);
    // The target is looked up before OnLeave, so an unknown state raises while the current one is
    // still entered.
    if (!state)
      throw DunmarException(game::Text::Format("FSM '{0}' can not change state to '{1}' which is not exist.",
                                               Utility::Text::GetFullName<T>(Name()), stateType->FullName()));
    // OnLeave still sees the old state's full time and still finds it current; the time is reset
    // before OnEnter, which therefore sees 0.
    m_CurrentState->OnLeave(this, false);
    m_CurrentStateTime = 0;
    m_CurrentState = state;
    m_CurrentState->OnEnter(this);
  }

  void Update(float elapseSeconds, float realElapseSeconds) override {
    if (!m_CurrentState) return;
    // Time is added before the callback: after entry, ticks of 0.5 and 0.25 seconds show OnUpdate
    // 0.5 and then 0.75. A state entered during OnUpdate gets its first update on the next tick.
    m_CurrentStateTime += elapseSeconds;
    m_CurrentState->OnUpdate(this, elapseSeconds, realElapseSeconds);
  }

  // The states leave the tables but live on with the machine: a shutdown may come from inside one of
  // their own callbacks.
  void Shutdown() override {
    if (m_CurrentState) {
      // The true flag tells the state that the machine is shutting down; a plain change passes
      // false.
      m_CurrentState->OnLeave(this, true);
      m_CurrentState = nullptr;
      m_CurrentStateTime = 0;
    }
    // Two passes, so that every state is still in the table while the OnDestroy calls run; moving
    // within the first loop would leave null entries for later callbacks to find.
    for (auto& [key, state] : m_States) state->OnDestroy(this);
    for (auto& [key, state] : m_States) m_Retired.push_back(std::move(state));
    m_States.clear();
    m_Datas.clear();
    // The manager reads this flag to skip the machine for the rest of a tick.
    m_IsDestroyed = true;
  }

  static void CheckStateType(const game::Type* stateType) {
    if (!stateType) throw DunmarException("State type is invalid.");
    if (!stateType->IsKindOf<FsmState<T>>())
      throw DunmarException(game::Text::Format("State type '{0}' is invalid.", stateType->FullName()));
  }
  static void CheckDataName(std::string_view name) {
    if (name.empty()) throw DunmarException("Data name is invalid.");
  }

  // Not owned and never deleted here; the constructor rules out null.
  T* m_Owner;
  game::StringOrderedMap<std::unique_ptr<FsmState<T>>> m_States;
  game::StringOrderedMap<std::shared_ptr<Variable<>>> m_Datas;
  FsmState<T>* m_CurrentState = nullptr;
  float m_CurrentStateTime = 0;
  bool m_IsDestroyed = false;
  int m_Id = 0;
  // States taken out by Shutdown, released only when the machine itself is destroyed.
  std::vector<std::unique_ptr<FsmState<T>>> m_Retired;
};

}  // namespace Dunmar::Fsm
