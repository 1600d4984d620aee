/*
 * Wraps a typed value behind a type-erased base, so slots of different types can be held and
 * passed around alike. Code that knows only the base reads and writes through std::any, while code
 * that knows T uses Value and the typed SetValue. ToString chooses its conversion at compile time
 * from what T supports.
 */
#pragma once
// Values held in a state machine's data slots, shared by its states.
#include <any>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <type_traits>

#include "core/base/Text.h"
#include "core/base/Type.h"
#include "engine/Object.h"

namespace Dunmar {

// Variable<> is the abstract slot value; Variable<T> holds a T.
template <class T = void>
class Variable;

template <>
class Variable<void> {
 public:
  Variable() = default;
  virtual ~Variable() = default;

  virtual const game::Type& Type() const = 0;
  virtual void Reset() = 0;
  // Stores the value; one of another type throws std::bad_any_cast.
  virtual void SetValue(const std::any& value) = 0;
  virtual std::any GetValue() const = 0;
  // The value's text, or "<Null>" when there is none.
  virtual std::string ToString() const = 0;
};

namespace detail {
// Marks the types for which ToString may test !m_Value. Numbers are left out, so a 0 prints as a
// number and not as "<Null>".
template <class T>
struct IsNullable : std::bool_constant<std::is_pointer_v<T> || std::is_null_pointer_v<T>> {};
template <class T>
struct IsNullable<std::shared_ptr<T>> : std::true_type {};
template <class T>
struct IsNullable<std::unique_ptr<T>> : std::true_type {};
template <class T>
struct IsNullable<std::optional<T>> : std::true_type {};
template <class T>
struct IsNullable<eng::Ref<T>> : std::true_type {};
// Lets ToString ask whether operator<< exists before using it, so a T without one still compiles.
template <class T>
concept Streamable = requires(std::ostream& os, const T& v) {
  os << v;
};
}  // namespace detail

template <class T>
class Variable : public Variable<void> {
 public:
  Variable() = default;
  explicit Variable(T value) : m_Value(std::move(value)) {}

  const T& Value() const { return m_Value; }
  void SetValue(T value) { m_Value = std::move(value); }

  const game::Type& Type() const override { return game::Type::Of<T>(); }
  void Reset() override { m_Value = T{}; }
  // The cast wants exactly T: a Variable<float> given an any holding the double 1.5 throws, and
  // m_Value keeps its old value because the assignment is never reached.
  void SetValue(const std::any& value) override { m_Value = std::any_cast<T>(value); }
  std::any GetValue() const override { return std::any(m_Value); }
  std::string ToString() const override {
    if constexpr (detail::IsNullable<T>::value) {
      if (!m_Value) return "<Null>";
    }
    if constexpr (std::is_same_v<T, std::string> || std::is_arithmetic_v<T> || std::is_enum_v<T>) {
      return game::Text::ToText(m_Value);
    } else if constexpr (requires(const T& v) { v.ToString(); }) {
      return m_Value.ToString();
    } else if constexpr (detail::Streamable<T>) {
      std::ostringstream os;
      // The classic locale keeps the text independent of the global locale, with no digit
      // grouping.
      os.imbue(std::locale::classic());
      os << m_Value;
      return os.str();
    } else {
      return game::TypeName<T>();
    }
  }

 protected:
  T m_Value{};
};

}  // namespace Dunmar
