#pragma once
// A callable that can be compared, so whoever added it can remove it again: a member function of an
// object (same object and method compare equal), a registered method called by name, or a lambda
// (equal only to its own copies, or to callbacks made with the same key). A callback whose target has
// been destroyed does nothing.
#include <any>
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <span>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>

#include "engine/Object.h"
#include "engine/Reflection.h"

namespace eng {

namespace detail {
uint64_t NextCallbackToken();
// The registered method `name` of the target's type whose parameters are exactly `params`; null
// when there is none.
const MethodInfo* FindCallableMethod(const Object& target, std::string_view name,
                                     std::span<const std::type_index> params);
// Tags telling apart the kinds of identity a callback can have.
inline const char kLambdaTag = 0;
inline const char kKeyTag = 0;
}  // namespace detail

template <class... Args>
class Callback {
 public:
  using Fn = std::function<void(Args...)>;

  Callback() = default;

  // A member function of `obj`; the method's pointer value and type make its identity.
  template <class T, class M>
  requires std::is_member_function_pointer_v<M> && std::is_base_of_v<Object, T> &&
      std::is_invocable_v<M, T*, Args...>
      Callback(T* obj, M method)
      : target(static_cast<Object*>(obj)),
        fn([obj, method](Args... a) { std::invoke(method, obj, std::forward<Args>(a)...); }) {
    static_assert(sizeof(M) <= sizeof(Bytes), "member function pointer larger than expected");
    std::memcpy(bytes_.data(), &method, sizeof(M));
    kind_ = &typeid(M);
  }

  // Any other callable: a fresh identity each time.
  template <class F>
  requires(!std::is_same_v<std::decay_t<F>, Callback> && std::is_invocable_v<F&, Args...>) Callback(F&& f)
      : fn(std::forward<F>(f)), kind_(&detail::kLambdaTag), token_(detail::NextCallbackToken()) {}

  // A callable with a chosen identity: every callback made with the same key compares equal.
  static Callback Keyed(uint64_t key, Fn f, Object* owner = nullptr) {
    Callback c;
    c.target = Ref<Object>(owner);
    c.fn = std::move(f);
    c.kind_ = &detail::kKeyTag;
    c.token_ = key;
    return c;
  }

  // The method registered as `name` on the target's type, taking exactly Args; an empty callback
  // when the type has no such method.
  static Callback Named(Object* obj, std::string_view name) {
    if (!obj) return {};
    static const std::type_index params[] = {std::type_index(typeid(void)),
                                             std::type_index(typeid(std::decay_t<Args>))...};
    const MethodInfo* m = detail::FindCallableMethod(*obj, name, std::span(params + 1, sizeof...(Args)));
    if (!m) return {};
    Callback c;
    c.target = Ref<Object>(obj);
    c.kind_ = m;
    c.fn = [obj, m](Args... a) {
      std::array<std::any, sizeof...(Args)> packed{std::any(a)...};
      m->invoke(*obj, packed);
    };
    return c;
  }

  // Does nothing when empty or when the target is gone.
  void operator()(Args... args) const {
    if (!fn || !targetAlive()) return;
    fn(std::forward<Args>(args)...);
  }

  explicit operator bool() const { return static_cast<bool>(fn); }
  // False once a target it was bound to has been destroyed.
  bool targetAlive() const { return !target.raw() || target.get(); }

  friend bool operator==(const Callback& a, const Callback& b) {
    return a.target.raw() == b.target.raw() && a.kind_ == b.kind_ && a.token_ == b.token_ &&
           a.bytes_ == b.bytes_;
  }

  Ref<Object> target;
  Fn fn;

 private:
  using Bytes = std::array<unsigned char, 2 * sizeof(void*)>;
  const void* kind_ = nullptr;  // member pointer type, registered method, or a lambda/key tag
  uint64_t token_ = 0;
  Bytes bytes_{};
};

}  // namespace eng
