#pragma once
// A self-contained event hub keyed by EventDefine: listeners of zero to five arguments, delivered at
// once. All listeners of one event share one delegate type; misuse raises DunmarException with the
// hub's own (Chinese) texts, the event shown by its name.
#include <memory>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <utility>

#include "core/base/DunmarException.h"
#include "core/base/Text.h"
#include "core/base/Type.h"
#include "core/messaging/events/CallBack.h"
#include "core/messaging/events/EventDefine.h"

namespace game {

class EventCenter {
 public:
  template <class... A>
  static void AddListener(EventDefine eventType, const CallBack<A...>& callBack) {
    Entry& e = Table()[eventType];  // an entry holding nothing when new
    if (e.holder && *e.type != typeid(CallBack<A...>))
      throw Dunmar::DunmarException(
          Text::Format("尝试为事件{0}添加不同类型的委托，当前事件所对应的委托是{1}，要添加的委托类型为{2}",
                       EventDefineName(eventType), *e.typeName, TypeName<CallBack<A...>>()));
    CallBack<A...> combined = callBack;
    if (e.holder) combined = *e.template As<A...>() + callBack;
    e.Store(std::move(combined));
  }

  template <class... A>
  static void RemoveListener(EventDefine eventType, const CallBack<A...>& callBack) {
    auto it = Table().find(eventType);
    if (it == Table().end())
      throw Dunmar::DunmarException(Text::Format("移除监听错误：没有事件码{0}", EventDefineName(eventType)));
    Entry& e = it->second;
    if (!e.holder)
      throw Dunmar::DunmarException(
          Text::Format("移除监听错误：事件{0}没有对应的委托", EventDefineName(eventType)));
    if (*e.type != typeid(CallBack<A...>))
      throw Dunmar::DunmarException(Text::Format(
          "移除监听错误：尝试为事件{0}移除不同类型的委托，当前委托类型为{1}，要移除的委托类型为{2}",
          EventDefineName(eventType), *e.typeName, TypeName<CallBack<A...>>()));
    CallBack<A...> rest = *e.template As<A...>() - callBack;
    if (rest)
      e.Store(std::move(rest));
    else
      Table().erase(it);
  }

  // Calls the event's listeners now, in registration order. Nothing happens for an event nobody
  // registered; listeners of another type than these arguments call for raise.
  template <class... A>
  static void Broadcast(EventDefine eventType, A... args) {
    auto it = Table().find(eventType);
    if (it == Table().end()) return;
    const Entry& e = it->second;
    if (!e.holder || *e.type != typeid(CallBack<A...>))
      throw Dunmar::DunmarException(
          Text::Format("广播事件错误：事件{0}对应委托具有不同的类型", EventDefineName(eventType)));
    CallBack<A...> listeners = *e.template As<A...>();  // a listener may change the table
    listeners(args...);
  }

  static bool HasEntry(EventDefine eventType) { return Table().count(eventType) != 0; }
  // Forgets every listener (a restart, or a test).
  static void Clear() { Table().clear(); }

 private:
  struct HolderBase {
    virtual ~HolderBase() = default;
  };
  template <class... A>
  struct Holder final : HolderBase {
    explicit Holder(CallBack<A...> c) : cb(std::move(c)) {}
    CallBack<A...> cb;
  };
  struct Entry {
    std::unique_ptr<HolderBase> holder;  // none: the entry holds nothing
    const std::type_info* type = nullptr;
    const std::string* typeName = nullptr;

    template <class... A>
    CallBack<A...>* As() const {
      return &static_cast<Holder<A...>*>(holder.get())->cb;
    }
    template <class... A>
    void Store(CallBack<A...> cb) {
      if (!cb) {
        holder.reset();
        type = nullptr;
        typeName = nullptr;
        return;
      }
      holder = std::make_unique<Holder<A...>>(std::move(cb));
      type = &typeid(CallBack<A...>);
      typeName = &TypeName<CallBack<A...>>();
    }
  };
  static std::unordered_map<EventDefine, Entry>& Table();
};

}  // namespace game
