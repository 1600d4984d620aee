/*
 * Converts numbers and bools to and from text and fills "{n}" patterns, independent of the process
 * locale. Numbers are parsed along one path: trim, drop a plus sign, run std::from_chars, and
 * write the caller's variable only once the whole text has been consumed. Formatting walks the
 * pattern once and copies in argument texts that are already strings. No state is kept between
 * calls.
 */
#include "core/base/Text.h"

#include <charconv>
#include <stdexcept>
#include <system_error>

namespace game {

namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Folds ASCII letters only; other bytes, such as those of UTF-8 sequences, pass through unchanged.
char Lower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// from_chars takes no '+' sign; strip one that a digit or point follows.
std::string_view Unsigned(std::string_view s) {
  s = Text::Trim(s);
  // "+5" becomes "5", but "+-5" keeps its plus so that from_chars rejects it instead of reading
  // -5.
  if (s.size() > 1 && s[0] == '+' && s[1] != '-' && s[1] != '+') s.remove_prefix(1);
  return s;
}

template <class T>
bool ParseInteger(std::string_view s, T& out) {
  s = Unsigned(s);
  if (s.empty()) return false;
  T value{};
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  // The end check refuses trailing text such as "12x", and ec reports overflow, such as 2147483648
  // for an int.
  if (ec != std::errc() || end != s.data() + s.size()) return false;
  out = value;
  return true;
}

template <class T>
bool ParseFloating(std::string_view s, T& out) {
  s = Unsigned(s);
  if (s.empty()) return false;
  T value{};
  // The general format takes both "0.5" and "1e3"; from_chars also reads "inf" and "nan", so
  // success does not mean the value is finite.
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::general);
  if (ec != std::errc() || end != s.data() + s.size()) return false;
  out = value;
  return true;
}

template <class T>
std::string Shortest(T v) {
  // Ample room: the longest int64_t text has 20 characters. to_chars writes no terminator, hence
  // the string built from a range.
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  if (ec != std::errc()) return {};
  return std::string(buf, end);
}

}  // namespace

std::string Text::FormatArgs(std::string_view format, std::span<const std::string> args) {
  std::string out;
  out.reserve(format.size() + 16 * args.size());
  for (size_t i = 0; i < format.size(); ++i) {
    char c = format[i];
    // Only a brace outside a placeholder gets here, because the jump to `close` below skips the
    // closing one.
    if (c == '}') {
      if (i + 1 < format.size() && format[i + 1] == '}') {
        out += '}';
        ++i;
        continue;
      }
      throw std::invalid_argument("format has an unmatched '}': " + std::string(format));
    }
    if (c != '{') {
      out += c;
      continue;
    }
    if (i + 1 < format.size() && format[i + 1] == '{') {
      out += '{';
      ++i;
      continue;
    }
    size_t close = format.find('}', i + 1);
    if (close == std::string_view::npos)
      throw std::invalid_argument("format has an unmatched '{': " + std::string(format));
    std::string_view inside = format.substr(i + 1, close - i - 1);
    size_t index = 0;
    // An index is digits only: "{}", "{-1}", "{ 0}" and "{0:x}" all throw.
    auto [end, ec] = std::from_chars(inside.data(), inside.data() + inside.size(), index);
    if (inside.empty() || ec != std::errc() || end != inside.data() + inside.size())
      throw std::invalid_argument("format has a bad placeholder: " + std::string(format));
    if (index >= args.size())
      throw std::invalid_argument("format names argument " + std::to_string(index) + " of " +
                                  std::to_string(args.size()) + ": " + std::string(format));
    // Argument text is never scanned again, so braces inside it come out as they are.
    out += args[index];
    i = close;
  }
  return out;
}

std::string Text::ToText(int64_t v) {
  return Shortest(v);
}
std::string Text::ToText(uint64_t v) {
  return Shortest(v);
}
// Kept apart from double: 0.1f gives "0.1" here, while widened to double it would give
// "0.10000000149011612".
std::string Text::ToText(float v) {
  return Shortest(v);
}
std::string Text::ToText(double v) {
  return Shortest(v);
}

bool Text::TryParseInt(std::string_view s, int& out) {
  return ParseInteger(s, out);
}
bool Text::TryParseLong(std::string_view s, int64_t& out) {
  return ParseInteger(s, out);
}
bool Text::TryParseFloat(std::string_view s, float& out) {
  return ParseFloating(s, out);
}
bool Text::TryParseDouble(std::string_view s, double& out) {
  return ParseFloating(s, out);
}

bool Text::TryParseBool(std::string_view s, bool& out) {
  s = Trim(s);
  if (EqualsIgnoreCase(s, "true")) {
    out = true;
    return true;
  }
  if (EqualsIgnoreCase(s, "false")) {
    out = false;
    return true;
  }
  return false;
}

std::string_view Text::Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

bool Text::EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

}  // namespace game
