#pragma once
// A text (UTF-8). The lenient numeric and bool reads parse it: integers with an optional sign and
// surrounding white space, decimal floats, "true"/"false" in any letter case; otherwise the default.
// The strict numeric reads throw, the nullable numeric reads give no value.
#include <string>

#include "core/json/JValue.h"

namespace KelmPlugin::Data::Json {

class JString final : public JValue {
 public:
  static JRef<JString> New(std::string text);
  // The string token made from an absent text (JValue::Of(nullptr)): written as null.
  static JRef<JString> NewWithoutText();
  JString(Key, std::string text, bool hasText)
      : JValue(JType::String), text_(std::move(text)), hasText_(hasText) {}

  const std::string& Text() const { return text_; }
  bool HasText() const { return hasText_; }
  JScalar Value() const override;

  // An absent text reads as the empty text here.
  std::string AsString() const override { return text_; }
  std::optional<std::string> GetString() const override;
  using JToken::OptString;
  std::string OptString(std::string_view def) const override;
  int32_t OptInt(int32_t def) const override;
  int64_t OptLong(int64_t def) const override;
  float OptFloat(float def) const override;
  double OptDouble(double def) const override;
  bool OptBool(bool def) const override;

  bool Equals(const JToken& other) const override;
  std::size_t GetHashCode() const override;
  std::string ToString() const override { return text_; }
  void Write(JsonWriter& writer) const override;

 private:
  std::string text_;
  bool hasText_;
};

}  // namespace KelmPlugin::Data::Json
