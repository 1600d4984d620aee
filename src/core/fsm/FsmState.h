#pragma once
// Base of every state of a machine whose owner is a T. A state reacts to the events it subscribed
// while it is the current state; the game's states subscribe in OnEnter and unsubscribe in OnLeave.
#include <any>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>

#include "core/base/DunmarException.h"
#include "core/base/Text.h"
#include "core/base/Type.h"
#include "core/fsm/FsmEventHandler.h"
#include "core/fsm/IFsm.h"

namespace Dunmar::Fsm {

template <class T>
class Fsm;

template <class T>
class FsmState {
 public:
  FsmState() = default;
  virtual ~FsmState() = default;
  FsmState(const FsmState&) = delete;
  FsmState& operator=(const FsmState&) = delete;

 protected:
  virtual void OnLeave(IFsm<T>* /*fsm*/, bool /*isShutdown*/) {}
  virtual void OnUpdate(IFsm<T>* /*fsm*/, float /*elapseSeconds*/, float /*realElapseSeconds*/) {}
  // Drops every subscribed handler.
  virtual void OnDestroy(IFsm<T>* /*fsm*/) { m_EventHandlers.clear(); }
  virtual void OnEnter(IFsm<T>* /*fsm*/) {}
  // Once, while the machine is being built.
  virtual void OnInit(IFsm<T>* /*fsm*/) {}

  void SubscribeEvent(int eventId, const FsmEventHandler<T>& handler) {
    if (!handler) throw DunmarException("Event handler is invalid.");
    auto it = m_EventHandlers.find(eventId);
    if (it == m_EventHandlers.end())
      m_EventHandlers.emplace(eventId, handler);
    else
      it->second += handler;
  }
  // Removes the last occurrence; what is left, possibly nothing, stays under the id.
  void UnsubscribeEvent(int eventId, const FsmEventHandler<T>& handler) {
    if (!handler) throw DunmarException("Event handler is invalid.");
    auto it = m_EventHandlers.find(eventId);
    if (it != m_EventHandlers.end()) it->second -= handler;
  }

  // The change happens inside the call: code after it runs with the new state entered.
  template <class TState>
  void ChangeState(IFsm<T>* fsm) {
    static_assert(std::is_base_of_v<FsmState<T>, TState>, "not a state of this machine");
    if (!fsm) throw DunmarException("FSM is invalid.");
    dynamic_cast<Fsm<T>&>(*fsm).template ChangeState<TState>();
  }
  void ChangeState(IFsm<T>* fsm, const game::Type* stateType) {
    if (!fsm) throw DunmarException("FSM is invalid.");
    if (!stateType) throw DunmarException("State type is invalid.");
    if (!stateType->IsKindOf<FsmState<T>>())
      throw DunmarException(game::Text::Format("State type '{0}' is invalid.", stateType->FullName()));
    dynamic_cast<Fsm<T>&>(*fsm).ChangeState(stateType);
  }

 private:
  friend class Fsm<T>;

  void OnEvent(IFsm<T>* fsm, const std::any& sender, int eventId, const std::any& userData) {
    auto it = m_EventHandlers.find(eventId);
    if (it != m_EventHandlers.end() && it->second) it->second(fsm, sender, userData);
  }

  std::unordered_map<int, FsmEventHandler<T>> m_EventHandlers;
};

}  // namespace Dunmar::Fsm

#include "core/fsm/Fsm.h"
