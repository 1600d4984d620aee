#pragma once
// Listener delegates of the event hub, taking zero to five arguments. Multicast and comparable.
#include <cstdint>
#include <functional>
#include <utility>

#include "core/base/Delegate.h"

namespace game {

template <class... Args>
class CallBack : public Delegate<Args...> {
  static_assert(sizeof...(Args) <= 5, "the event hub passes at most five arguments");

 public:
  using Delegate<Args...>::Delegate;
  CallBack() = default;
  CallBack(const Delegate<Args...>& d) : Delegate<Args...>(d) {}
  static CallBack Keyed(uint64_t key, std::function<void(Args...)> f, eng::Object* owner = nullptr) {
    return Delegate<Args...>::Keyed(key, std::move(f), owner);
  }
};

}  // namespace game
