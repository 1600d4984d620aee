#pragma once
// Listener delegates of the message bus: Callback<> takes no argument, Callback<T>, Callback<T, U> and
// Callback<T, U, V> one to three. Multicast and comparable (see Delegate).
#include <cstdint>
#include <functional>
#include <utility>

#include "core/base/Delegate.h"

namespace game {

template <class... Args>
class Callback : public Delegate<Args...> {
 public:
  using Delegate<Args...>::Delegate;
  Callback() = default;
  Callback(const Delegate<Args...>& d) : Delegate<Args...>(d) {}
  static Callback Keyed(uint64_t key, std::function<void(Args...)> f, eng::Object* owner = nullptr) {
    return Delegate<Args...>::Keyed(key, std::move(f), owner);
  }
};

}  // namespace game
