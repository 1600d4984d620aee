#pragma once
// Text helpers that never depend on the process locale: "{0}" composite formatting, number and bool
// text, and strict parsing of numbers and bools.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace game {

class Text {
 public:
  // Replaces "{n}" with the text of argument n; "{{" and "}}" stand for single braces. A malformed
  // format or an index without an argument throws std::invalid_argument.
  template <class... A>
  static std::string Format(std::string_view format, const A&... args) {
    const std::string texts[] = {std::string(), ToText(args)...};
    return FormatArgs(format, std::span<const std::string>(texts + 1, sizeof...(A)));
  }
  static std::string FormatArgs(std::string_view format, std::span<const std::string> args);

  // The text of a value: strings as they are, bools "True"/"False", integers in decimal, floating
  // point in the shortest form that reads back to the same value, enumerations as their number,
  // anything with a ToString() member through it.
  static std::string ToText(std::string_view s) { return std::string(s); }
  static std::string ToText(const std::string& s) { return s; }
  static std::string ToText(const char* s) { return s ? std::string(s) : std::string(); }
  static std::string ToText(char c) { return std::string(1, c); }
  static std::string ToText(bool b) { return b ? "True" : "False"; }
  static std::string ToText(int64_t v);
  static std::string ToText(uint64_t v);
  static std::string ToText(float v);
  static std::string ToText(double v);
  template <class T>
  static std::string ToText(const T& v) {
    if constexpr (std::is_enum_v<T>) {
      return ToText(static_cast<std::underlying_type_t<T>>(v));
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
      return ToText(static_cast<int64_t>(v));
    } else if constexpr (std::is_integral_v<T>) {
      return ToText(static_cast<uint64_t>(v));
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
      return std::string(std::string_view(v));
    } else {
      return v.ToString();
    }
  }

  // Whole-text parsers: surrounding blanks and a leading '+' or '-' are allowed, nothing else; on
  // failure (including overflow) they return false and leave `out` as it was.
  static bool TryParseInt(std::string_view s, int& out);
  static bool TryParseLong(std::string_view s, int64_t& out);
  static bool TryParseFloat(std::string_view s, float& out);
  static bool TryParseDouble(std::string_view s, double& out);
  // "true" or "false" in any letter case.
  static bool TryParseBool(std::string_view s, bool& out);

  static std::string_view Trim(std::string_view s);
  static bool EqualsIgnoreCase(std::string_view a, std::string_view b);
};

}  // namespace game
