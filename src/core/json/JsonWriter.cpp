/*
 * Builds JSON text in out_ from a sequence of calls that must mirror the nesting of the document.
 * stack_ holds one frame per open container. Values pass through BeforeValue and member names
 * through WritePropertyName; between them they place commas, line breaks and tabs, and throw
 * JsonException when a call does not fit the current position. Strings go through AppendQuoted,
 * which reduces UTF-8 input to pure ASCII.
 */
#include "core/json/JsonWriter.h"

#include <charconv>
#include <cmath>

#include "core/json/JToken.h"
#include "core/json/JsonException.h"
#include "core/json/JsonText.h"

namespace KelmPlugin::Data::Json {
namespace {

constexpr char kHex[] = "0123456789ABCDEF";

void AppendUnit(std::string& out, uint32_t unit) {
  char buf[6] = {'\\',
                 'u',
                 kHex[(unit >> 12) & 0xF],
                 kHex[(unit >> 8) & 0xF],
                 kHex[(unit >> 4) & 0xF],
                 kHex[unit & 0xF]};
  out.append(buf, 6);
}

// Decodes one character at s[i]; surrogate code points (which the reader keeps for lone \uD800-style
// escapes) are accepted, anything else malformed gives U+FFFD for one byte.
uint32_t DecodeAt(std::string_view s, std::size_t& i) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  int len;
  uint32_t cp;
  uint32_t min;
  // 0xC0 and 0xC1 could only begin overlong forms and bytes above 0xF4 would pass U+10FFFF, so
  // they take the error branch together with stray continuation bytes.
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    len = 2, cp = b0 & 0x1Fu, min = 0x80;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    len = 3, cp = b0 & 0x0Fu, min = 0x800;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    len = 4, cp = b0 & 0x07u, min = 0x10000;
  } else {
    ++i;
    return 0xFFFD;
  }
  // A sequence cut off by the end of s uses up one byte, so the bytes after it are decoded again
  // on their own.
  if (i + static_cast<std::size_t>(len) > s.size()) {
    ++i;
    return 0xFFFD;
  }
  for (int k = 1; k < len; ++k) {
    const auto b = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
    if ((b & 0xC0) != 0x80) {
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (b & 0x3Fu);
  }
  // min rejects overlong forms that the lead byte lets through: E0 80 80 decodes to 0, below
  // 0x800. The upper bound catches F4 90 80 80, which gives 0x110000.
  if (cp < min || cp > 0x10FFFF) {
    ++i;
    return 0xFFFD;
  }
  i += static_cast<std::size_t>(len);
  return cp;
}

}  // namespace

JsonWriter::JsonWriter(bool pretty) : pretty_(pretty) {}

void JsonWriter::AppendQuoted(std::string& out, std::string_view s) {
  out.push_back('"');
  std::size_t i = 0;
  while (i < s.size()) {
    // Plain printable ASCII runs are copied at once.
    std::size_t j = i;
    while (j < s.size()) {
      const auto c = static_cast<unsigned char>(s[j]);
      if (c < 0x20 || c > 0x7E || c == '"' || c == '\\') break;
      ++j;
    }
    out.append(s.data() + i, j - i);
    i = j;
    if (i >= s.size()) break;
    const auto c = static_cast<unsigned char>(s[i]);
    switch (c) {
      case '"':
        out.append("\\\"", 2);
        ++i;
        continue;
      case '\\':
        out.append("\\\\", 2);
        ++i;
        continue;
      case '\b':
        out.append("\\b", 2);
        ++i;
        continue;
      case '\t':
        out.append("\\t", 2);
        ++i;
        continue;
      case '\n':
        out.append("\\n", 2);
        ++i;
        continue;
      case '\f':
        out.append("\\f", 2);
        ++i;
        continue;
      case '\r':
        out.append("\\r", 2);
        ++i;
        continue;
      default:
        break;
    }
    if (c < 0x80) {  // other controls and DEL
      AppendUnit(out, c);
      ++i;
      continue;
    }
    // c is at least 0x80 here. DecodeAt moves i forward by one byte or more even on bad input, so
    // the loop ends.
    const uint32_t cp = DecodeAt(s, i);
    if (cp >= 0x10000) {
      // Splits the 20 bits left after the subtraction into a surrogate pair. U+1F600 gives v =
      // 0xF600, so the units are 0xD83D and 0xDE00.
      const uint32_t v = cp - 0x10000;
      AppendUnit(out, 0xD800 + (v >> 10));
      AppendUnit(out, 0xDC00 + (v & 0x3FF));
    } else {
      AppendUnit(out, cp);
    }
  }
  out.push_back('"');
}

void JsonWriter::NewLine(std::size_t depth) {
  out_.push_back('\n');
  out_.append(depth, '\t');
}

// Must run once before the text of each value, since it both checks the position and writes the
// separator. Inside an object it writes nothing, because WritePropertyName has already placed the
// comma and line break.
void JsonWriter::BeforeValue(bool scalar) {
  if (stack_.empty()) {
    if (rootDone_) throw JsonException("JSON writer: a second value at the top level");
    if (scalar && pretty_) throw JsonException("JSON writer: a formatted text must be an object or an array");
    // Set when the root value starts, not when it ends; nested values do not reach this test
    // because stack_ is not empty then.
    rootDone_ = true;
    return;
  }
  Frame& top = stack_.back();
  if (top.scope == Scope::Object) {
    if (!top.afterName) throw JsonException("JSON writer: an object member needs a name before its value");
    top.afterName = false;
    return;
  }
  if (!top.empty) out_.push_back(',');
  top.empty = false;
  if (pretty_) NewLine(stack_.size());
}

void JsonWriter::Open(Scope scope, char bracket) {
  // Runs before the push, so that the comma and the indentation belong to the parent container.
  BeforeValue(false);
  if (stack_.size() >= static_cast<std::size_t>(kMaxDepth)) {
    throw JsonException("JSON writer: nesting deeper than " + std::to_string(kMaxDepth) + " levels");
  }
  out_.push_back(bracket);
  stack_.push_back(Frame{scope, true, false});
}

// A pending afterName is refused too, as closing there would leave a name without a value.
void JsonWriter::Close(Scope scope, char bracket) {
  if (stack_.empty() || stack_.back().scope != scope || stack_.back().afterName) {
    throw JsonException("JSON writer: unbalanced end of an object or array");
  }
  const bool empty = stack_.back().empty;
  stack_.pop_back();
  // The frame is already popped, so the bracket lines up with the parent's depth. An empty
  // container skips the break and stays "{}" or "[]".
  if (pretty_ && !empty) NewLine(stack_.size());
  out_.push_back(bracket);
}

void JsonWriter::WriteObjectStart() {
  Open(Scope::Object, '{');
}

void JsonWriter::WriteObjectEnd() {
  Close(Scope::Object, '}');
}

void JsonWriter::WriteArrayStart() {
  Open(Scope::Array, '[');
}

void JsonWriter::WriteArrayEnd() {
  Close(Scope::Array, ']');
}

void JsonWriter::WritePropertyName(std::string_view name) {
  if (stack_.empty() || stack_.back().scope != Scope::Object || stack_.back().afterName) {
    throw JsonException("JSON writer: a member name outside an object");
  }
  Frame& top = stack_.back();
  if (!top.empty) out_.push_back(',');
  top.empty = false;
  // Lets the next BeforeValue accept one value; a second name before that value throws.
  top.afterName = true;
  if (pretty_) NewLine(stack_.size());
  AppendQuoted(out_, name);
  if (pretty_) {
    out_.append(": ", 2);
  } else {
    out_.push_back(':');
  }
}

void JsonWriter::WriteNull() {
  BeforeValue(true);
  out_.append("null", 4);
}

void JsonWriter::Write(bool value) {
  BeforeValue(true);
  if (value) {
    out_.append("true", 4);
  } else {
    out_.append("false", 5);
  }
}

void JsonWriter::Write(int32_t value) {
  Write(static_cast<int64_t>(value));
}

void JsonWriter::Write(int64_t value) {
  BeforeValue(true);
  // The longest int64_t text, "-9223372036854775808", has 20 characters. to_chars adds no
  // terminator, hence the append up to end.
  char buf[24];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  out_.append(buf, end);
}

void JsonWriter::WriteFloating(double value, int digits) {
  BeforeValue(true);
  if (!std::isfinite(value)) {
    out_.append("null", 4);
    return;
  }
  char buf[JsonText::kNumberBuffer + 2];
  char* end = JsonText::WriteGeneral(buf, value, digits);
  // A whole number gets ".0" so that it still reads as floating: 3 becomes "3.0", while 1E+20
  // stays as it is.
  bool plain = true;
  for (const char* p = buf; p != end; ++p) {
    if (*p == '.' || *p == 'E') plain = false;
  }
  out_.append(buf, end);
  if (plain) out_.append(".0", 2);
}

void JsonWriter::Write(float value) {
  // Seven digits hide the noise of widening: 0.1f is about 0.10000000149 as a double, yet prints
  // as "0.1".
  WriteFloating(static_cast<double>(value), 7);
}

void JsonWriter::Write(double value) {
  WriteFloating(value, 15);
}

void JsonWriter::Write(std::string_view text) {
  BeforeValue(true);
  AppendQuoted(out_, text);
}

std::string JsonWriter::ToText(const JToken& token, bool pretty) {
  JsonWriter writer(pretty);
  token.Write(writer);
  return writer.TakeText();
}

}  // namespace KelmPlugin::Data::Json
