#pragma once
// Shared reference to a token. Tokens are shared, never copied, when stored in containers; JRef counts
// the references inside the token itself and adds the indexers so that reads chain:
// `doc["P"]["list"]->OptInt(0)`. The count is not atomic: a tree is used by one thread at a time (a
// reader thread may hand a finished tree over whole).
#include <cstddef>
#include <string_view>
#include <type_traits>
#include <utility>

namespace KelmPlugin::Data::Json {

class JToken;

// Defined in JToken.h, which every user of a JRef includes through the token classes.
void JRetain(const JToken* token) noexcept;
void JRelease(const JToken* token) noexcept;

template <class T>
class JRef {
 public:
  using element_type = T;

  JRef() = default;
  JRef(std::nullptr_t) {}
  // Takes a reference to a token made by one of the token classes' New.
  explicit JRef(T* p) : p_(p) {
    if (p_) JRetain(p_);
  }
  JRef(const JRef& o) : p_(o.p_) {
    if (p_) JRetain(p_);
  }
  JRef(JRef&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
  template <class U>
  requires std::is_convertible_v<U*, T*> JRef(const JRef<U>& o) : p_(o.get()) {
    if (p_) JRetain(p_);
  }
  template <class U>
  requires std::is_convertible_v<U*, T*> JRef(JRef<U>&& o)
  noexcept : p_(o.release()) {}
  ~JRef() {
    if (p_) JRelease(p_);
  }
  JRef& operator=(JRef o) noexcept {
    std::swap(p_, o.p_);
    return *this;
  }

  T* get() const { return p_; }
  T* operator->() const { return p_; }
  T& operator*() const { return *p_; }
  explicit operator bool() const { return p_ != nullptr; }
  void reset() { JRef().swap(*this); }
  void swap(JRef& o) noexcept { std::swap(p_, o.p_); }
  // Gives up the reference without releasing it.
  T* release() { return std::exchange(p_, nullptr); }

  // The token's own indexers (a missing object member reads as a JNone); a null reference throws.
  JRef<JToken> operator[](std::string_view name) const;
  JRef<JToken> operator[](int index) const;

 private:
  T* p_ = nullptr;
};

// Token comparison: the same token (or two null references) are equal, a token is never equal to a null
// reference, otherwise the left token's Equals decides.
template <class A, class B>
bool operator==(const JRef<A>& a, const JRef<B>& b);
template <class A>
bool operator==(const JRef<A>& a, std::nullptr_t) {
  return a.get() == nullptr;
}

// Downcast that keeps sharing the token; null when it is of another class.
template <class T, class U>
JRef<T> JCast(const JRef<U>& p) {
  return JRef<T>(dynamic_cast<T*>(p.get()));
}

template <class U>
struct IsJRef : std::false_type {};
template <class U>
struct IsJRef<JRef<U>> : std::true_type {};

}  // namespace KelmPlugin::Data::Json
