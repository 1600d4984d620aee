#pragma once
// Pull reader over JSON text: each Read() advances to the next token. Standard JSON plus two leniencies
// the game's files use: comments (// to the end of the line, /* ... */) wherever white space may stand,
// and strings in single quotes (where \' is an escape and " needs none). A leading UTF-8 byte-order mark
// is skipped. Everything else that is not JSON throws JsonException with its position: malformed or
// truncated text ("[1,2"), text after the first value, nesting deeper than kMaxDepth.
//
// Numbers keep the kind their text has: with '.', 'e' or 'E' a Float when it fits a finite float (else a
// Double; a double overflow is an error, an underflow reads as zero), otherwise an Int when it fits 32
// bits, a Long when it fits 64 bits, and a Double beyond that. Strings come out as UTF-8: escaped lone
// surrogates are kept as their code points (so they are written back unchanged), raw bytes that are not
// UTF-8 become U+FFFD.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace KelmPlugin::Data::Json {

enum class JsonToken : uint8_t {
  None,  // nothing read yet, or the end of the text
  ObjectStart,
  PropertyName,
  ObjectEnd,
  ArrayStart,
  ArrayEnd,
  Int,
  Long,
  Float,
  Double,
  String,
  Boolean,
  Null,
};

class JsonReader {
 public:
  static constexpr int kMaxDepth = 512;

  explicit JsonReader(std::string_view text);

  // False at the end of the text: before any value when the text holds none (empty, blank, comments),
  // else after the first value has ended.
  bool Read();
  JsonToken Token() const { return token_; }
  // Nesting depth of the current position (0 at the top level).
  int Depth() const { return depth_; }

  // Payload of the current token.
  const std::string& StringValue() const { return string_; }  // String and PropertyName
  std::string TakeString() { return std::move(string_); }
  bool BoolValue() const { return bool_; }
  int32_t IntValue() const { return static_cast<int32_t>(long_); }
  int64_t LongValue() const { return long_; }
  float FloatValue() const { return float_; }
  double DoubleValue() const { return double_; }

 private:
  enum class State : uint8_t { Root, Done, ArrayFirst, ArrayNext, ObjectFirst, ObjectNext, AfterName };

  [[noreturn]] void Fail(std::size_t at, const std::string& what) const;
  [[noreturn]] void FailHere(const std::string& what) const { Fail(pos_, what); }
  // Most tokens follow one another directly; only then is the full skip (white space, comments) needed.
  void SkipSpace() {
    if (pos_ < text_.size() && static_cast<unsigned char>(text_[pos_]) > ' ' && text_[pos_] != '/') return;
    SkipSpaceAndComments();
  }
  void SkipSpaceAndComments();
  bool AtEnd() const { return pos_ >= text_.size(); }
  void ReadValue();
  void ReadPropertyName();
  void ReadString(char quote);
  void ReadEscape(char quote);
  uint32_t ReadHex4();
  void ReadNumber();
  void ReadLiteral(std::string_view word);
  void Push(State inside);
  void AfterValue() {
    state_ = depth_ == 0 ? State::Done : (inObject_[depth_ - 1] ? State::ObjectNext : State::ArrayNext);
  }
  std::string Describe(std::size_t at) const;

  std::string_view text_;
  std::size_t pos_ = 0;
  State state_ = State::Root;
  JsonToken token_ = JsonToken::None;
  int depth_ = 0;
  bool inObject_[kMaxDepth] = {};  // per open container: an object, else an array

  std::string string_;
  int64_t long_ = 0;
  float float_ = 0;
  double double_ = 0;
  bool bool_ = false;
};

}  // namespace KelmPlugin::Data::Json
