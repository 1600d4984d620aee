#include "core/json/JsonText.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace KelmPlugin::Data::Json {
namespace {

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
  return s;
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

template <class I>
bool ParseInteger(std::string_view text, I& out) {
  std::string_view s = Trim(text);
  if (!s.empty() && s.front() == '+') {
    s.remove_prefix(1);
    if (!s.empty() && s.front() == '-') return false;
  }
  if (s.empty()) return false;
  I v{};
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || ptr != s.data() + s.size()) return false;
  out = v;
  return true;
}

// Rough decimal exponent of a checked number text, to tell underflow from overflow.
long DecimalMagnitude(std::string_view s) {
  std::size_t i = 0;
  if (i < s.size() && s[i] == '-') ++i;
  long intDigits = 0;
  long leadingFractionZeros = 0;
  bool seenNonZero = false;
  for (; i < s.size() && IsDigit(s[i]); ++i) {
    if (s[i] != '0' || seenNonZero) {
      seenNonZero = true;
      ++intDigits;
    }
  }
  if (i < s.size() && s[i] == '.') {
    for (++i; i < s.size() && IsDigit(s[i]); ++i) {
      if (!seenNonZero && s[i] == '0') {
        ++leadingFractionZeros;
      } else {
        seenNonZero = true;
      }
    }
  }
  long exponent = 0;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    for (; i < s.size() && IsDigit(s[i]); ++i) {
      if (exponent < 1000000) exponent = exponent * 10 + (s[i] - '0');
    }
    if (negative) exponent = -exponent;
  }
  const long base = intDigits > 0 ? intDigits - 1 : -(leadingFractionZeros + 1);
  return base + exponent;
}

template <class F>
bool ParseFloating(std::string_view s, F& out) {
  F v{};
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
  if (ec == std::errc() && ptr == s.data() + s.size()) {
    out = v;
    return true;
  }
  if (ec == std::errc::result_out_of_range && ptr == s.data() + s.size() && DecimalMagnitude(s) < 0) {
    out = s.front() == '-' ? -F(0) : F(0);
    return true;
  }
  return false;
}

// The decimal grammar the lenient reads accept; from_chars alone would also take "inf" and "nan".
bool IsDecimalText(std::string_view s) {
  std::size_t i = 0;
  if (i < s.size() && s[i] == '-') ++i;
  std::size_t digits = 0;
  while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t expDigits = 0;
    while (i < s.size() && IsDigit(s[i])) ++i, ++expDigits;
    if (expDigits == 0) return false;
  }
  return i == s.size();
}

template <class F>
bool ParseLenientFloating(std::string_view text, F& out) {
  std::string_view s = Trim(text);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (!IsDecimalText(s)) return false;
  return ParseFloating(s, out);
}

template <class F>
std::string SpecialOrGeneral(F value, int digits) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
  char buf[JsonText::kNumberBuffer];
  char* end = JsonText::WriteGeneral(buf, static_cast<double>(value), digits);
  return std::string(buf, end);
}

}  // namespace

char* JsonText::WriteGeneral(char* out, double value, int digits) {
  auto [end, ec] = std::to_chars(out, out + kNumberBuffer, value, std::chars_format::general, digits);
  if (ec != std::errc()) {  // cannot happen for finite values and this buffer
    *out = '0';
    return out + 1;
  }
  for (char* p = out; p != end; ++p) {
    if (*p == 'e') *p = 'E';
  }
  return end;
}

std::string JsonText::FloatText(float value) {
  return SpecialOrGeneral(value, 7);
}

std::string JsonText::DoubleText(double value) {
  return SpecialOrGeneral(value, 15);
}

bool JsonText::TryParseInt(std::string_view text, int32_t& out) {
  return ParseInteger(text, out);
}

bool JsonText::TryParseLong(std::string_view text, int64_t& out) {
  return ParseInteger(text, out);
}

bool JsonText::TryParseFloat(std::string_view text, float& out) {
  return ParseLenientFloating(text, out);
}

bool JsonText::TryParseDouble(std::string_view text, double& out) {
  return ParseLenientFloating(text, out);
}

bool JsonText::TryParseBool(std::string_view text, bool& out) {
  std::string_view s = Trim(text);
  auto equalsIgnoreCase = [&](std::string_view word) {
    if (s.size() != word.size()) return false;
    for (std::size_t i = 0; i < s.size(); ++i) {
      char c = s[i];
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      if (c != word[i]) return false;
    }
    return true;
  };
  if (equalsIgnoreCase("true")) {
    out = true;
    return true;
  }
  if (equalsIgnoreCase("false")) {
    out = false;
    return true;
  }
  return false;
}

bool JsonText::ParseDoubleChecked(std::string_view text, double& out) {
  return ParseFloating(text, out);
}

}  // namespace KelmPlugin::Data::Json
