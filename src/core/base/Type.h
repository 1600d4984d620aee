#pragma once
// Run-time type descriptors with readable names. A type's full name is its C++ name with the
// namespaces joined by dots ("Dunmar.Fsm.FsmManager", "game.Callback<int, int>"); frameworks key
// tables and word their error messages with it.
#include <mutex>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace game {

// The full name of a C++ type (cached; the reference stays valid for the life of the process).
const std::string& TypeName(const std::type_info& type);
template <class T>
const std::string& TypeName() {
  return TypeName(typeid(T));
}
// The full name of an object's own (dynamic) type.
template <class T>
const std::string& TypeNameOf(const T& object) {
  return TypeName(typeid(object));
}

class Type {
 public:
  template <class T>
  static const Type& Of() {
    using U = std::remove_cv_t<T>;
    static const Type type(typeid(U), &Thrower<U>, &Catcher<U>);
    return type;
  }

  const std::string& FullName() const { return *fullName_; }
  // The last part of the full name ("FsmManager").
  std::string_view Name() const;
  const std::type_info& Info() const { return *info_; }

  // True when this type is `base` or publicly derived from it.
  bool IsKindOf(const Type& base) const;
  template <class B>
  bool IsKindOf() const {
    return IsKindOf(Of<B>());
  }

  friend bool operator==(const Type& a, const Type& b) { return *a.info_ == *b.info_; }

  Type(const Type&) = delete;
  Type& operator=(const Type&) = delete;

 private:
  using ThrowFn = void (*)();
  using CatchFn = bool (*)(ThrowFn);

  Type(const std::type_info& info, ThrowFn thrower, CatchFn catcher);

  // C++ has no run-time base-class query between two arbitrary types, but the exception machinery
  // has one: a thrown T* is caught by a handler for B* exactly when T is (publicly) a kind of B.
  // The answers are cached, so each pair of types pays for this once.
  template <class T>
  [[noreturn]] static void Thrower() {
    throw static_cast<T*>(nullptr);
  }
  template <class T>
  static bool Catcher(ThrowFn thrower) {
    try {
      thrower();
    } catch (T*) {
      return true;
    } catch (...) {
      return false;
    }
    return false;
  }

  const std::type_info* info_;
  const std::string* fullName_;
  ThrowFn thrower_;
  CatchFn catcher_;
  mutable std::mutex cacheMutex_;
  mutable std::vector<std::pair<const Type*, bool>> kindCache_;
};

// The descriptor as a pointer, for the operations that take an optional type (null = missing).
template <class T>
const Type* TypeOf() {
  return &Type::Of<T>();
}

}  // namespace game
