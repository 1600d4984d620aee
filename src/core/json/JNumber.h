#pragma once
// The four number kinds, which keep the kind their text had: JInt (32-bit), JLong (64-bit), JFloat
// (single) and JDouble (double). Every numeric read converts by plain casting: 64 -> 32 bits keeps the
// low bits, floating -> integer truncates toward zero (saturating at the integer's range, NaN gives 0),
// to floating rounds to nearest. Two numbers are equal only when of the same kind and value.
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>

#include "core/json/JValue.h"

namespace KelmPlugin::Data::Json {

template <class To, class From>
To NumberCast(From v) {
  if constexpr (std::is_floating_point_v<From> && std::is_integral_v<To>) {
    // Powers of two, exact in either floating type.
    constexpr From lo = static_cast<From>(std::numeric_limits<To>::min());
    constexpr From hi = -lo;
    if (std::isnan(v)) return 0;
    if (v < lo) return std::numeric_limits<To>::min();
    if (v >= hi) return std::numeric_limits<To>::max();
    return static_cast<To>(v);
  } else {
    return static_cast<To>(v);
  }
}

template <class T>
class JNumber final : public JValue {
 public:
  static JRef<JNumber> New(T value);
  JNumber(Key, T value) : JValue(JType::Number), value_(value) {}

  T Raw() const { return value_; }
  JScalar Value() const override { return value_; }

  int32_t AsInt() const override { return NumberCast<int32_t>(value_); }
  int64_t AsLong() const override { return NumberCast<int64_t>(value_); }
  float AsFloat() const override { return NumberCast<float>(value_); }
  double AsDouble() const override { return NumberCast<double>(value_); }
  int32_t OptInt(int32_t) const override { return AsInt(); }
  int64_t OptLong(int64_t) const override { return AsLong(); }
  float OptFloat(float) const override { return AsFloat(); }
  double OptDouble(double) const override { return AsDouble(); }
  std::optional<int32_t> GetInt() const override { return AsInt(); }
  std::optional<int64_t> GetLong() const override { return AsLong(); }
  std::optional<float> GetFloat() const override { return AsFloat(); }
  std::optional<double> GetDouble() const override { return AsDouble(); }
  using JToken::OptString;
  std::string OptString(std::string_view) const override { return ToString(); }

  bool Equals(const JToken& other) const override;
  std::size_t GetHashCode() const override;
  // The general form: "3", "1.5", "1E+15", "NaN", "Infinity".
  std::string ToString() const override;
  void Write(JsonWriter& writer) const override;

 private:
  T value_;
};

using JInt = JNumber<int32_t>;
using JLong = JNumber<int64_t>;
using JFloat = JNumber<float>;
using JDouble = JNumber<double>;

extern template class JNumber<int32_t>;
extern template class JNumber<int64_t>;
extern template class JNumber<float>;
extern template class JNumber<double>;

}  // namespace KelmPlugin::Data::Json
