#pragma once
// Comparable multicast delegates on top of eng::Callback. A delegate is an immutable invocation list:
// combining and removing make new delegates and leave the old ones (and any queued copy) as they were.
// Two entries are equal when target and method are equal; a lambda equals only its own copies or,
// made with Keyed, every entry made with the same key. Entries whose engine object was destroyed are
// skipped, never called.
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/Callback.h"
#include "engine/Object.h"

namespace game {

template <class... Args>
class Delegate;

namespace detail {
template <class M, class T, class... Args>
concept MethodOf = std::is_member_function_pointer_v<M> && std::is_invocable_v<M, T*, Args...>;
// A callable that is none of the delegate's own kinds (delegates, engine callbacks, null).
template <class F, class... Args>
concept LooseCallable = !std::is_base_of_v<Delegate<Args...>, std::decay_t<F>> &&
                        !std::is_same_v<std::decay_t<F>, eng::Callback<Args...>> &&
                        !std::is_same_v<std::decay_t<F>, std::nullptr_t> && std::is_invocable_v<F&, Args...>;
}  // namespace detail

template <class... Args>
class Delegate {
 public:
  struct Entry {
    eng::Callback<Args...> callback;
    // A member function of an object that is no engine object: identity by object and method.
    const void* plainTarget = nullptr;
    const std::type_info* methodType = nullptr;
    std::array<unsigned char, 2 * sizeof(void*)> methodBytes{};

    friend bool operator==(const Entry& a, const Entry& b) {
      if (!(a.callback == b.callback) || a.plainTarget != b.plainTarget || a.methodBytes != b.methodBytes)
        return false;
      if (!a.methodType || !b.methodType) return a.methodType == b.methodType;
      return *a.methodType == *b.methodType;
    }
  };
  using List = std::vector<Entry>;

  Delegate() = default;
  Delegate(std::nullptr_t) {}
  // An empty callback makes an empty delegate.
  Delegate(eng::Callback<Args...> callback) {
    if (callback) list_ = std::make_shared<const List>(List{Entry{std::move(callback)}});
  }
  // A member function: of an engine object (skipped once the object is destroyed) or of any other object.
  template <class T, detail::MethodOf<T, Args...> M>
  Delegate(T* target, M method) {
    if (!target) return;
    Entry e;
    if constexpr (std::is_base_of_v<eng::Object, T>) {
      e.callback = eng::Callback<Args...>(target, method);
    } else {
      static_assert(sizeof(M) <= sizeof(e.methodBytes), "member function pointer larger than expected");
      e.callback = eng::Callback<Args...>::Keyed(
          0, [target, method](Args... a) { std::invoke(method, target, std::forward<Args>(a)...); });
      e.plainTarget = static_cast<const void*>(target);
      e.methodType = &typeid(M);
      std::memcpy(e.methodBytes.data(), &method, sizeof(M));
    }
    list_ = std::make_shared<const List>(List{std::move(e)});
  }
  // Any other callable: an identity of its own, shared only by copies of this delegate.
  template <detail::LooseCallable<Args...> F>
  Delegate(F&& f) : Delegate(eng::Callback<Args...>(std::function<void(Args...)>(std::forward<F>(f)))) {}

  // A callable with a chosen identity: delegates made with the same key (and owner) are equal, so a
  // lambda can be removed again. With an owner, it is skipped once the owner is destroyed.
  static Delegate Keyed(uint64_t key, std::function<void(Args...)> f, eng::Object* owner = nullptr) {
    if (!f) return {};
    return Delegate(eng::Callback<Args...>::Keyed(key, std::move(f), owner));
  }

  // a's entries, then b's.
  static Delegate Combine(const Delegate& a, const Delegate& b) {
    if (!b.list_) return a;
    if (!a.list_) return b;
    auto list = std::make_shared<List>();
    list->reserve(a.list_->size() + b.list_->size());
    list->insert(list->end(), a.list_->begin(), a.list_->end());
    list->insert(list->end(), b.list_->begin(), b.list_->end());
    Delegate d;
    d.list_ = std::move(list);
    return d;
  }
  // `source` without the last occurrence of `value`'s entries (as one run); unchanged when absent.
  static Delegate Remove(const Delegate& source, const Delegate& value) {
    if (!source.list_ || !value.list_) return source;
    const List& s = *source.list_;
    const List& v = *value.list_;
    if (v.size() > s.size()) return source;
    for (size_t start = s.size() - v.size() + 1; start-- > 0;) {
      bool match = true;
      for (size_t i = 0; i < v.size() && match; ++i) match = s[start + i] == v[i];
      if (!match) continue;
      if (s.size() == v.size()) return {};
      auto list = std::make_shared<List>();
      list->reserve(s.size() - v.size());
      list->insert(list->end(), s.begin(), s.begin() + static_cast<std::ptrdiff_t>(start));
      list->insert(list->end(), s.begin() + static_cast<std::ptrdiff_t>(start + v.size()), s.end());
      Delegate d;
      d.list_ = std::move(list);
      return d;
    }
    return source;
  }
  Delegate& operator+=(const Delegate& d) { return *this = Combine(*this, d); }
  Delegate& operator-=(const Delegate& d) { return *this = Remove(*this, d); }
  friend Delegate operator+(const Delegate& a, const Delegate& b) { return Combine(a, b); }
  friend Delegate operator-(const Delegate& a, const Delegate& b) { return Remove(a, b); }

  // Calls every entry in order. The list is held for the call, so a handler may replace or destroy
  // the delegate it was called through.
  void operator()(Args... args) const {
    if (!list_) return;
    std::shared_ptr<const List> hold = list_;
    for (const Entry& e : *hold) e.callback(args...);
  }
  void Invoke(Args... args) const { (*this)(args...); }
  // The same without holding the list: only for a caller that owns this delegate object for the whole
  // call, so that no handler can replace it (a queued message record).
  void InvokeOwned(Args... args) const {
    if (!list_) return;
    for (const Entry& e : *list_) e.callback(args...);
  }

  bool empty() const { return !list_; }
  explicit operator bool() const { return static_cast<bool>(list_); }
  size_t size() const { return list_ ? list_->size() : 0; }
  const List* entries() const { return list_.get(); }

  friend bool operator==(const Delegate& a, const Delegate& b) {
    if (a.list_ == b.list_) return true;
    if (!a.list_ || !b.list_) return false;
    return *a.list_ == *b.list_;
  }
  friend bool operator==(const Delegate& a, std::nullptr_t) { return !a.list_; }

 private:
  std::shared_ptr<const List> list_;
};

}  // namespace game
