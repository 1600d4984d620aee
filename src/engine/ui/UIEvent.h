#pragma once
// A widget event: calls wired in templates (a target, a registered method, an optional constant
// argument) and listeners added from code. Templates write it as
//   {"calls": [{"target": {"ref": 3}, "method": "OnCloseBtnClick", "arg": 5}]}
// Only methods in the reflection registry can be reached from data.
#include <any>
#include <array>
#include <span>
#include <string>
#include <typeindex>
#include <variant>
#include <vector>

#include "engine/Callback.h"
#include "engine/Reflection.h"
#include "engine/World.h"

namespace eng::ui {

struct PersistentCall {
  using Arg = std::variant<std::monostate, int, float, std::string, bool>;
  Ref<Object> target;
  std::string method;
  Arg arg;  // monostate: the method takes no argument or the event's own arguments

  // How the call was bound to the target's type; redone when the target's type changes.
  struct Binding {
    const TypeInfo* type = nullptr;
    const MethodInfo* method = nullptr;  // null: refused (already warned)
    bool passEventArgs = false;
    std::any constant;
  };
  mutable Binding binding;
};

class UIEventBase {
 public:
  void AddPersistentCall(Object* target, std::string method, PersistentCall::Arg arg = {});
  void ClearPersistentCalls() { calls_.clear(); }
  const std::vector<PersistentCall>& persistentCalls() const { return calls_; }
  void SetPersistentCalls(std::vector<PersistentCall> calls) { calls_ = std::move(calls); }

 protected:
  // Calls every persistent call, each guarded; `eventArgs` go to methods that take them.
  void InvokePersistent(std::span<const std::type_index> eventTypes,
                        std::span<const std::any> eventArgs) const;

 private:
  std::vector<PersistentCall> calls_;
};

template <class... Args>
class UIEvent : public UIEventBase {
 public:
  using Listener = Callback<Args...>;

  void AddListener(Listener l) { listeners_.push_back(std::move(l)); }
  // Removes every listener equal to `l` (same object and method, or a copy of the same lambda).
  void RemoveListener(const Listener& l) { std::erase(listeners_, l); }
  void RemoveAllListeners() { listeners_.clear(); }
  size_t listenerCount() const { return listeners_.size(); }

  // Persistent calls first, then listeners. Listeners added or removed by a call take effect on the
  // next Invoke, as both lists are copied first.
  void Invoke(Args... args) const {
    if (!persistentCalls().empty()) {
      static const std::type_index types[] = {std::type_index(typeid(void)),
                                              std::type_index(typeid(std::decay_t<Args>))...};
      std::array<std::any, sizeof...(Args)> packed{std::any(args)...};
      InvokePersistent(std::span(types + 1, sizeof...(Args)), packed);
    }
    if (listeners_.empty()) return;
    std::vector<Listener> snapshot = listeners_;
    for (const Listener& l : snapshot)
      GuardedCall(
          [&] { return l.target ? "event listener of " + DescribeObject(l.target.get()) : "event listener"; },
          [&] { l(args...); });
  }

 private:
  std::vector<Listener> listeners_;
};

Json WritePersistentCalls(const UIEventBase& e, JsonWriteContext& ctx);
void ReadPersistentCalls(const Json& j, UIEventBase& e, JsonReadContext& ctx);  // throws FieldError

}  // namespace eng::ui

namespace eng {

// Only the persistent calls are data; listeners added from code stay as they are. ToJson's type is
// deduced (it is Json) because Json is only declared here.
template <class... Args>
struct FieldCodec<ui::UIEvent<Args...>> {
  static auto ToJson(const ui::UIEvent<Args...>& e, JsonWriteContext& ctx) {
    return ui::WritePersistentCalls(e, ctx);
  }
  static void FromJson(const Json& j, ui::UIEvent<Args...>& e, JsonReadContext& ctx) {
    ui::ReadPersistentCalls(j, e, ctx);
  }
};

}  // namespace eng
