#pragma once
// A state machine whose owner is a T, as its users and states see it.
#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "core/base/Type.h"
#include "core/fsm/Variable.h"

namespace Dunmar::Fsm {

template <class T>
class FsmState;

template <class T>
class IFsm {
 public:
  virtual ~IFsm() = default;

  virtual const std::string& Name() const = 0;
  virtual T* Owner() const = 0;
  virtual int FsmStateCount() const = 0;
  virtual bool IsRunning() const = 0;
  virtual bool IsDestroyed() const = 0;
  virtual FsmState<T>* CurrentState() const = 0;
  virtual float CurrentStateTime() const = 0;

  template <class TState>
  void Start() {
    static_assert(std::is_base_of_v<FsmState<T>, TState>, "not a state of this machine");
    StartState(game::Type::Of<TState>());
  }
  virtual void Start(const game::Type* stateType) = 0;
  template <class TState>
  bool HasState() const {
    return FindState(game::TypeName<TState>()) != nullptr;
  }
  virtual bool HasState(const game::Type* stateType) const = 0;
  template <class TState>
  TState* GetState() const {
    static_assert(std::is_base_of_v<FsmState<T>, TState>, "not a state of this machine");
    return dynamic_cast<TState*>(FindState(game::TypeName<TState>()));
  }
  virtual FsmState<T>* GetState(const game::Type* stateType) const = 0;
  // Every state, in the order they were given.
  virtual std::vector<FsmState<T>*> GetAllStates() const = 0;

  virtual void FireEvent(const std::any& sender, int eventId) = 0;
  virtual void FireEvent(const std::any& sender, int eventId, const std::any& userData) = 0;

  virtual bool HasData(std::string_view name) const = 0;
  // The slot as TData; none when absent. A slot of another type throws std::bad_cast.
  template <class TData>
  std::shared_ptr<TData> GetData(std::string_view name) const {
    std::shared_ptr<Variable<>> data = GetData(name);
    if (!data) return nullptr;
    auto typed = std::dynamic_pointer_cast<TData>(data);
    if (!typed) throw std::bad_cast();
    return typed;
  }
  virtual std::shared_ptr<Variable<>> GetData(std::string_view name) const = 0;
  template <class TData>
  void SetData(std::string_view name, std::shared_ptr<TData> data) {
    SetData(name, std::shared_ptr<Variable<>>(std::move(data)));
  }
  virtual void SetData(std::string_view name, std::shared_ptr<Variable<>> data) = 0;
  virtual bool RemoveData(std::string_view name) = 0;

 protected:
  // The typed forms: the state type is known to be a state of this machine, so only the lookup runs.
  virtual void StartState(const game::Type& stateType) = 0;
  virtual FsmState<T>* FindState(const std::string& key) const = 0;
};

}  // namespace Dunmar::Fsm
