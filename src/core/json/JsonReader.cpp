#include "core/json/JsonReader.h"

#include <charconv>
#include <cstdio>
#include <limits>

#include "core/json/JsonException.h"
#include "core/json/JsonText.h"

namespace KelmPlugin::Data::Json {
namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

void AppendUtf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

// Length of the well-formed UTF-8 sequence at s[i] (lead byte >= 0x80), or 0; `consumed` is then the
// maximal ill-formed prefix, replaced by one U+FFFD.
std::size_t Utf8SequenceAt(std::string_view s, std::size_t i, std::size_t& consumed) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  consumed = 1;
  std::size_t len;
  unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    len = 2;
  } else if (b0 == 0xE0) {
    len = 3, lo = 0xA0;
  } else if ((b0 >= 0xE1 && b0 <= 0xEC) || b0 == 0xEE || b0 == 0xEF) {
    len = 3;
  } else if (b0 == 0xED) {
    len = 3, hi = 0x9F;  // no encoded surrogates
  } else if (b0 == 0xF0) {
    len = 4, lo = 0x90;
  } else if (b0 >= 0xF1 && b0 <= 0xF3) {
    len = 4;
  } else if (b0 == 0xF4) {
    len = 4, hi = 0x8F;
  } else {
    return 0;
  }
  for (std::size_t k = 1; k < len; ++k) {
    if (i + k >= s.size()) return 0;
    const auto b = static_cast<unsigned char>(s[i + k]);
    const unsigned char min = k == 1 ? lo : 0x80;
    const unsigned char max = k == 1 ? hi : 0xBF;
    if (b < min || b > max) return 0;
    consumed = k + 1;
  }
  return len;
}

// Bytes that end a plain run inside a string: quotes, backslash, controls and non-ASCII.
struct StopTable {
  bool stop[256] = {};
  constexpr StopTable() {
    for (int c = 0; c < 0x20; ++c) stop[c] = true;
    for (int c = 0x80; c < 256; ++c) stop[c] = true;
    stop[static_cast<unsigned char>('"')] = true;
    stop[static_cast<unsigned char>('\\')] = true;
    stop[static_cast<unsigned char>('\'')] = true;
  }
};
constexpr StopTable kStop;

}  // namespace

JsonReader::JsonReader(std::string_view text) : text_(text) {
  if (text_.size() >= 3 && text_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;
}

std::string JsonReader::Describe(std::size_t at) const {
  if (at >= text_.size()) return "the end of the text";
  const auto c = static_cast<unsigned char>(text_[at]);
  char buf[16];
  if (c >= 0x20 && c < 0x7F) {
    std::snprintf(buf, sizeof buf, "'%c'", c);
  } else {
    std::snprintf(buf, sizeof buf, "byte 0x%02X", c);
  }
  return buf;
}

void JsonReader::Fail(std::size_t at, const std::string& what) const {
  if (at > text_.size()) at = text_.size();
  int line = 1;
  std::size_t lineStart = 0;
  for (std::size_t i = 0; i < at; ++i) {
    if (text_[i] == '\n') {
      ++line;
      lineStart = i + 1;
    }
  }
  throw JsonException(what + ", found " + Describe(at), at, line, static_cast<int>(at - lineStart) + 1);
}

void JsonReader::SkipSpaceAndComments() {
  while (pos_ < text_.size()) {
    const char c = text_[pos_];
    if (c == ' ' || c == '\n' || c == '\r' || c == '\t') {
      ++pos_;
    } else if (c == '/' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '/') {
      pos_ += 2;
      while (pos_ < text_.size() && text_[pos_] != '\n' && text_[pos_] != '\r') ++pos_;
    } else if (c == '/' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '*') {
      const std::size_t close = text_.find("*/", pos_ + 2);
      if (close == std::string_view::npos) Fail(pos_, "unterminated comment");
      pos_ = close + 2;
    } else {
      return;
    }
  }
}

bool JsonReader::Read() {
  SkipSpace();
  // The states inside containers come first: they are nearly every call.
  const State state = state_;
  if (state == State::ArrayNext || state == State::ArrayFirst) {
    if (AtEnd()) FailHere("unclosed array");
    const char c = text_[pos_];
    if (c == ']') {
      ++pos_;
      --depth_;
      token_ = JsonToken::ArrayEnd;
      AfterValue();
      return true;
    }
    if (state == State::ArrayNext) {
      if (c != ',') FailHere("expected ',' or ']' in an array");
      ++pos_;
      SkipSpace();
      if (AtEnd()) FailHere("unclosed array");
      if (text_[pos_] == ']') FailHere("expected a value after ','");
    }
    ReadValue();
    return true;
  }
  if (state == State::AfterName) {
    if (AtEnd()) FailHere("unclosed object");
    if (text_[pos_] != ':') FailHere("expected ':' after a member name");
    ++pos_;
    SkipSpace();
    if (AtEnd()) FailHere("expected a value after ':'");
    ReadValue();
    return true;
  }
  if (state == State::ObjectNext || state == State::ObjectFirst) {
    if (AtEnd()) FailHere("unclosed object");
    const char c = text_[pos_];
    if (c == '}') {
      ++pos_;
      --depth_;
      token_ = JsonToken::ObjectEnd;
      AfterValue();
      return true;
    }
    if (state == State::ObjectNext) {
      if (c != ',') FailHere("expected ',' or '}' in an object");
      ++pos_;
      SkipSpace();
      if (AtEnd()) FailHere("unclosed object");
    }
    ReadPropertyName();
    return true;
  }
  if (state == State::Root) {
    if (AtEnd()) {
      token_ = JsonToken::None;
      state_ = State::Done;
      return false;
    }
    ReadValue();
    return true;
  }
  // Done: only white space and comments may follow the value.
  if (AtEnd()) {
    token_ = JsonToken::None;
    return false;
  }
  FailHere("text after the end of the JSON value");
}

void JsonReader::Push(State inside) {
  if (depth_ >= kMaxDepth) FailHere("nesting deeper than " + std::to_string(kMaxDepth) + " levels");
  inObject_[depth_++] = inside == State::ObjectFirst;
  state_ = inside;
  ++pos_;
}

void JsonReader::ReadValue() {
  const char c = text_[pos_];
  if (IsDigit(c) || c == '-') {
    ReadNumber();
  } else if (c == '"' || c == '\'') {
    ReadString(c);
    token_ = JsonToken::String;
  } else if (c == '[') {
    Push(State::ArrayFirst);
    token_ = JsonToken::ArrayStart;
    return;
  } else if (c == '{') {
    Push(State::ObjectFirst);
    token_ = JsonToken::ObjectStart;
    return;
  } else if (c == 't') {
    ReadLiteral("true");
    bool_ = true;
    token_ = JsonToken::Boolean;
  } else if (c == 'f') {
    ReadLiteral("false");
    bool_ = false;
    token_ = JsonToken::Boolean;
  } else if (c == 'n') {
    ReadLiteral("null");
    token_ = JsonToken::Null;
  } else {
    FailHere("expected a JSON value");
  }
  AfterValue();
}

void JsonReader::ReadPropertyName() {
  const char c = text_[pos_];
  if (c != '"' && c != '\'') FailHere("expected a member name in quotes");
  ReadString(c);
  token_ = JsonToken::PropertyName;
  state_ = State::AfterName;
}

void JsonReader::ReadLiteral(std::string_view word) {
  if (text_.substr(pos_, word.size()) != word) FailHere("invalid literal");
  pos_ += word.size();
}

void JsonReader::ReadString(char quote) {
  const std::size_t open = pos_;
  ++pos_;
  string_.clear();
  while (true) {
    const char* const begin = text_.data() + pos_;
    const char* const end = text_.data() + text_.size();
    const char* p = begin;
    while (p != end && !kStop.stop[static_cast<unsigned char>(*p)]) ++p;
    string_.append(begin, static_cast<std::size_t>(p - begin));
    pos_ += static_cast<std::size_t>(p - begin);
    if (AtEnd()) Fail(open, "unterminated string");
    const auto c = static_cast<unsigned char>(text_[pos_]);
    if (c == static_cast<unsigned char>(quote)) {
      ++pos_;
      return;
    }
    if (c == '"' || c == '\'') {  // the other quote mark is plain text
      string_.push_back(static_cast<char>(c));
      ++pos_;
    } else if (c == '\\') {
      ReadEscape(quote);
    } else if (c < 0x20) {
      FailHere("control character inside a string");
    } else {
      std::size_t consumed;
      const std::size_t len = Utf8SequenceAt(text_, pos_, consumed);
      if (len) {
        string_.append(text_.data() + pos_, len);
        pos_ += len;
      } else {
        string_.append("\xEF\xBF\xBD", 3);
        pos_ += consumed;
      }
    }
  }
}

uint32_t JsonReader::ReadHex4() {
  if (pos_ + 4 > text_.size()) FailHere("incomplete \\u escape");
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i) {
    const int h = HexValue(text_[pos_]);
    if (h < 0) FailHere("invalid hexadecimal digit in a \\u escape");
    v = (v << 4) | static_cast<uint32_t>(h);
    ++pos_;
  }
  return v;
}

void JsonReader::ReadEscape(char quote) {
  ++pos_;  // the backslash
  if (AtEnd()) FailHere("unterminated string");
  const char e = text_[pos_++];
  switch (e) {
    case '"':
      string_.push_back('"');
      return;
    case '\\':
      string_.push_back('\\');
      return;
    case '/':
      string_.push_back('/');
      return;
    case 'b':
      string_.push_back('\b');
      return;
    case 'f':
      string_.push_back('\f');
      return;
    case 'n':
      string_.push_back('\n');
      return;
    case 'r':
      string_.push_back('\r');
      return;
    case 't':
      string_.push_back('\t');
      return;
    case '\'':
      if (quote != '\'') break;
      string_.push_back('\'');
      return;
    case 'u': {
      uint32_t cp = ReadHex4();
      if (cp >= 0xD800 && cp <= 0xDBFF && pos_ + 1 < text_.size() && text_[pos_] == '\\' &&
          text_[pos_ + 1] == 'u') {
        const std::size_t back = pos_;
        pos_ += 2;
        const uint32_t low = ReadHex4();
        if (low >= 0xDC00 && low <= 0xDFFF) {
          cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
        } else {
          pos_ = back;  // a lone high surrogate; the next escape stands on its own
        }
      }
      AppendUtf8(string_, cp);
      return;
    }
    default:
      break;
  }
  Fail(pos_ - 2, "invalid escape in a string");
}

void JsonReader::ReadNumber() {
  const char* const begin = text_.data();
  const char* const end = begin + text_.size();
  const char* const start = begin + pos_;
  const char* p = start;
  const bool negative = *p == '-';
  if (negative) ++p;
  if (p == end || !IsDigit(*p)) Fail(static_cast<std::size_t>(p - begin), "invalid number");
  const char* const digits = p;
  uint64_t magnitude = 0;
  if (*p == '0') {
    ++p;
  } else {
    while (p != end && IsDigit(*p))
      magnitude = magnitude * 10 + static_cast<uint64_t>(*p++ - '0');  // wraps; checked below
  }
  const std::size_t intDigits = static_cast<std::size_t>(p - digits);
  bool floating = false;
  if (p != end && *p == '.') {
    ++p;
    if (p == end || !IsDigit(*p))
      Fail(static_cast<std::size_t>(p - begin), "invalid number: digits must follow '.'");
    while (p != end && IsDigit(*p)) ++p;
    floating = true;
  }
  if (p != end && (*p == 'e' || *p == 'E')) {
    ++p;
    if (p != end && (*p == '+' || *p == '-')) ++p;
    if (p == end || !IsDigit(*p)) {
      Fail(static_cast<std::size_t>(p - begin), "invalid number: digits must follow the exponent mark");
    }
    while (p != end && IsDigit(*p)) ++p;
    floating = true;
  }
  pos_ = static_cast<std::size_t>(p - begin);
  if (!floating) {
    if (intDigits <= 18) {  // cannot overflow 64 bits
      const int64_t v = negative ? -static_cast<int64_t>(magnitude) : static_cast<int64_t>(magnitude);
      long_ = v;
      token_ = (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max())
                   ? JsonToken::Int
                   : JsonToken::Long;
      return;
    }
    int64_t v;
    auto [ptr, ec] = std::from_chars(start, p, v);
    if (ec == std::errc() && ptr == p) {
      long_ = v;
      token_ = (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max())
                   ? JsonToken::Int
                   : JsonToken::Long;
      return;
    }
    // Beyond 64 bits: kept as the nearest double rather than losing the document.
  } else {
    float f;
    auto [ptr, ec] = std::from_chars(start, p, f);
    if (ec == std::errc() && ptr == p) {
      float_ = f;
      token_ = JsonToken::Float;
      return;
    }
  }
  if (!JsonText::ParseDoubleChecked(std::string_view(start, static_cast<std::size_t>(p - start)), double_)) {
    Fail(static_cast<std::size_t>(start - begin), "number out of range");
  }
  token_ = JsonToken::Double;
}

}  // namespace KelmPlugin::Data::Json
