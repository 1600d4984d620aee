#pragma once
// Show arguments: what Cover and Overlay hand to the screens they open. A screen reads them by position
// in OnUIShow (`UIShowArgs::At`), or declares a typed handler `OnUIShowArgs(...)` that receives them as its
// parameters, argument 0 to the first parameter:
//
//   class ScoreDialog : public KelmUI::UIBehaviour {
//     ...
//     void OnUIShowArgs(int score, const std::string& player, eng::Element* from);
//   };
//   KELMUI_SHOW_ARGS(ScoreDialog);  // in ScoreDialog.cpp
//
// The handler is found for the class and every class derived from it. A private handler needs
// `friend class KelmUI::UIShowArgs;`. An argument binds when it has the parameter's type, or is an
// integer for a floating parameter or for an integer parameter that holds its value, a float for a
// double, a text literal for std::string, null for a pointer, Ref, callback or function, T* for Ref<T>
// or the reverse.
// A count or type that does not fit throws eng::ArgumentMismatch to the caller of Cover/Overlay.
#include <any>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/Callback.h"
#include "engine/Object.h"
#include "engine/Reflection.h"

namespace KelmUI {

// The boxed show arguments ("object[] args"); empty when a screen is shown without any.
using UIArgs = std::vector<std::any>;

namespace detail {

template <class T>
struct IsNullable : std::bool_constant<std::is_pointer_v<T>> {};
template <class T>
struct IsNullable<eng::Ref<T>> : std::true_type {};
template <class... A>
struct IsNullable<eng::Callback<A...>> : std::true_type {};
template <class F>
struct IsNullable<std::function<F>> : std::true_type {};
template <class T>
struct IsNullable<std::shared_ptr<T>> : std::true_type {};

template <class T>
struct RefTarget {
  using type = void;
};
template <class T>
struct RefTarget<eng::Ref<T>> {
  using type = T;
};

// Empty, or holding a null pointer.
bool IsNull(const std::any& a);
// The value of any integral type but bool and char types.
std::optional<int64_t> AsInteger(const std::any& a);
std::optional<uint64_t> AsUnsigned(const std::any& a);
// "int", "std::string", "null", else the demangled name.
std::string TypeName(const std::type_info& t);
std::string DescribeArg(const std::any& a);

// Boxes one argument; text literals become std::string so handlers can take std::string.
template <class A>
std::any Box(A&& a) {
  using D = std::decay_t<A>;
  if constexpr (std::is_array_v<std::remove_reference_t<A>> && std::is_same_v<D, const char*>)
    return std::any(std::string(a));
  else if constexpr (std::is_same_v<D, const char*> || std::is_same_v<D, char*>)
    return std::any(a ? std::string(a) : std::string());
  else
    return std::any(std::forward<A>(a));
}

}  // namespace detail

// Show arguments from values: `UIArgs args = KelmUI::Args(123, "Ann", element);`
template <class... A>
UIArgs Args(A&&... a) {
  UIArgs out;
  out.reserve(sizeof...(A));
  (out.push_back(detail::Box(std::forward<A>(a))), ...);
  return out;
}

// One argument as parameter type P, by the binding rules above; nothing when it does not fit.
template <class P>
std::optional<P> ConvertArg(const std::any& a) {
  static_assert(std::is_same_v<P, std::decay_t<P>>, "convert to the decayed parameter type");
  if constexpr (std::is_same_v<P, std::any>) {
    return a;
  } else {
    if (const P* exact = std::any_cast<P>(&a)) return *exact;
    if constexpr (detail::IsNullable<P>::value) {
      if (detail::IsNull(a)) return P{};
    }
    if constexpr (std::is_floating_point_v<P>) {
      if (auto i = detail::AsInteger(a)) return static_cast<P>(*i);
      if (auto u = detail::AsUnsigned(a)) return static_cast<P>(*u);
      if constexpr (std::is_same_v<P, double> || std::is_same_v<P, long double>) {
        if (const float* f = std::any_cast<float>(&a)) return static_cast<P>(*f);
      }
    } else if constexpr (std::is_integral_v<P> && !std::is_same_v<P, bool>) {
      // Only values the parameter holds exactly.
      if (auto i = detail::AsInteger(a)) {
        if constexpr (std::is_signed_v<P>) {
          if (*i >= std::numeric_limits<P>::min() && *i <= std::numeric_limits<P>::max())
            return static_cast<P>(*i);
        } else if (*i >= 0 && static_cast<uint64_t>(*i) <= std::numeric_limits<P>::max()) {
          return static_cast<P>(*i);
        }
      }
      if (auto u = detail::AsUnsigned(a))
        if (*u <= static_cast<uint64_t>(std::numeric_limits<P>::max())) return static_cast<P>(*u);
    } else if constexpr (std::is_same_v<P, std::string>) {
      if (const char* const* s = std::any_cast<const char*>(&a)) return *s ? std::string(*s) : std::string();
      if (char* const* s = std::any_cast<char*>(&a)) return *s ? std::string(*s) : std::string();
    } else if constexpr (std::is_pointer_v<P>) {
      using T = std::remove_pointer_t<P>;
      if constexpr (std::is_base_of_v<eng::Object, std::remove_cv_t<T>>) {
        if (auto* r = std::any_cast<eng::Ref<std::remove_cv_t<T>>>(&a)) return r->get();
      }
    } else if constexpr (!std::is_void_v<typename detail::RefTarget<P>::type>) {
      using T = typename detail::RefTarget<P>::type;
      if (T* const* p = std::any_cast<T*>(&a)) return P(*p);
    }
    return std::nullopt;
  }
}

class UIShowArgs {
 public:
  // Binds the arguments to a behaviour's handler, returning the call to make; throws
  // eng::ArgumentMismatch when they do not fit.
  using Binder = std::function<std::function<void()>(eng::Object& behaviour, std::span<const std::any> args)>;

  // Declares T's `OnUIShowArgs`; use KELMUI_SHOW_ARGS(T) in T's source file.
  template <class T>
  static bool Declare() {
    Add(typeid(T), MakeBinder<T>(&T::OnUIShowArgs));
    return true;
  }

  // The handler of the behaviour's class, or of its nearest base class that has one; null when none.
  static const Binder* Find(const eng::Object& behaviour);

  // Argument `index` read as T by the same rules; nothing when absent or of another type.
  template <class T>
  static std::optional<T> At(const UIArgs& args, size_t index) {
    if (index >= args.size()) return std::nullopt;
    return ConvertArg<std::decay_t<T>>(args[index]);
  }
  template <class T>
  static T At(const UIArgs& args, size_t index, T fallback) {
    auto v = At<T>(args, index);
    return v ? std::move(*v) : std::move(fallback);
  }

 private:
  static void Add(std::type_index type, Binder binder);
  [[noreturn]] static void ThrowCount(const eng::Object& o, size_t want, size_t given);
  [[noreturn]] static void ThrowType(const eng::Object& o, size_t index, size_t count, const std::any& arg,
                                     const std::type_info& param);

  template <class V>
  static V Take(const eng::Object& o, std::span<const std::any> args, size_t index) {
    if (auto v = ConvertArg<V>(args[index])) return std::move(*v);
    ThrowType(o, index, args.size(), args[index], typeid(V));
  }

  template <class T, class Fn, class... P>
  static Binder BinderFor(Fn fn) {
    return [fn](eng::Object& o, std::span<const std::any> args) -> std::function<void()> {
      if (args.size() != sizeof...(P)) ThrowCount(o, sizeof...(P), args.size());
      T* self = dynamic_cast<T*>(&o);
      return BindAll<T, Fn, P...>(self, fn, o, args, std::index_sequence_for<P...>{});
    };
  }

  template <class T, class Fn, class... P, size_t... I>
  static std::function<void()> BindAll(T* self, Fn fn, [[maybe_unused]] const eng::Object& o,
                                       [[maybe_unused]] std::span<const std::any> args,
                                       std::index_sequence<I...>) {
    // Braced initialisation converts left to right, so the first argument that does not fit is named.
    auto values = std::make_shared<std::tuple<std::decay_t<P>...>>(
        std::tuple<std::decay_t<P>...>{Take<std::decay_t<P>>(o, args, I)...});
    return [self, fn, values] { (self->*fn)(static_cast<P&&>(std::get<I>(*values))...); };
  }

  template <class T, class C, class R, class... P>
  static Binder MakeBinder(R (C::*fn)(P...)) {
    return BinderFor<T, R (C::*)(P...), P...>(fn);
  }
  template <class T, class C, class R, class... P>
  static Binder MakeBinder(R (C::*fn)(P...) const) {
    return BinderFor<T, R (C::*)(P...) const, P...>(fn);
  }
};

}  // namespace KelmUI

// At namespace scope in the screen's source file.
#define KELMUI_SHOW_ARGS(T)                                                               \
  [[maybe_unused]] static const bool ENG_CONCAT(kelmui_show_args_registered_, __LINE__) = \
      ::KelmUI::UIShowArgs::Declare<T>()
