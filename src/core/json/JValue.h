#pragma once
// Base of the value tokens (JBool, the four number kinds, JString): a read-only payload.
#include <cstdint>
#include <string>

#include "core/json/JToken.h"

namespace KelmPlugin::Data::Json {

class JValue : public JToken {
 public:
  virtual JScalar Value() const = 0;

  JScalar AsValue() const override { return Value(); }
  std::optional<JScalar> GetValue() const override { return Value(); }
  JScalar OptValue(JScalar) const override { return Value(); }

  // The value conversions: the matching value token. A null `text` builds a JString that holds no text
  // (written as null), unlike JToken::Create, which gives a JNull.
  static JRef<JValue> Of(bool value);
  static JRef<JValue> Of(int32_t value);
  static JRef<JValue> Of(int64_t value);
  static JRef<JValue> Of(float value);
  static JRef<JValue> Of(double value);
  static JRef<JValue> Of(std::string text);
  static JRef<JValue> Of(const char* text);

 protected:
  using JToken::JToken;
};

}  // namespace KelmPlugin::Data::Json
