#pragma once
// Writes JSON text, compact (no white space) or pretty (each value on its own line, one tab per nesting
// level, ": " after a member name). Numbers: integers in decimal; float and double in the general format
// with 7 and 15 significant digits and ".0" added when the text has neither '.' nor 'E'; NaN and the
// infinities, which JSON cannot express, are written as null. Strings: '"' and '\' escaped, \b \t \n \f
// \r, every other character below 0x20 or above 0x7E as \uXXXX (upper-case hex, UTF-16 units, so
// non-BMP characters become surrogate pairs); bytes that are not UTF-8 are written as \uFFFD.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace KelmPlugin::Data::Json {

class JToken;

class JsonWriter {
 public:
  // Deeper nesting is refused (it is also what stops a container that holds itself).
  static constexpr int kMaxDepth = 512;

  explicit JsonWriter(bool pretty = false);

  void WriteObjectStart();
  void WriteObjectEnd();
  void WriteArrayStart();
  void WriteArrayEnd();
  void WritePropertyName(std::string_view name);
  void WriteNull();
  void Write(bool value);
  void Write(int32_t value);
  void Write(int64_t value);
  void Write(float value);
  void Write(double value);
  void Write(std::string_view text);
  void Write(const char* text) { Write(std::string_view(text)); }

  const std::string& Text() const { return out_; }
  std::string TakeText() { return std::move(out_); }

  // The text of a token, through its Write.
  static std::string ToText(const JToken& token, bool pretty);
  // A JSON string literal (quotes included), escaped as above.
  static void AppendQuoted(std::string& out, std::string_view text);

 private:
  enum class Scope : uint8_t { Object, Array };
  struct Frame {
    Scope scope;
    bool empty;
    bool afterName;
  };

  void BeforeValue(bool scalar);
  void Open(Scope scope, char bracket);
  void Close(Scope scope, char bracket);
  void NewLine(std::size_t depth);
  void WriteFloating(double value, int digits);

  std::string out_;
  std::vector<Frame> stack_;
  bool pretty_;
  bool rootDone_ = false;
};

}  // namespace KelmPlugin::Data::Json
