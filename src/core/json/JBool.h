#pragma once
// true or false. Only the bool reads and OptString ("True"/"False") see the value; numeric strict reads
// throw and numeric lenient reads give the default.
#include <string>

#include "core/json/JValue.h"

namespace KelmPlugin::Data::Json {

class JBool final : public JValue {
 public:
  static JRef<JBool> New(bool value);
  JBool(Key, bool value) : JValue(JType::Bool), value_(value) {}

  bool Raw() const { return value_; }
  JScalar Value() const override { return value_; }

  bool AsBool() const override { return value_; }
  bool OptBool(bool) const override { return value_; }
  std::optional<bool> GetBool() const override { return value_; }
  using JToken::OptString;
  std::string OptString(std::string_view) const override { return ToString(); }

  bool Equals(const JToken& other) const override;
  std::size_t GetHashCode() const override { return value_ ? 1 : 2; }
  std::string ToString() const override { return value_ ? "True" : "False"; }
  void Write(JsonWriter& writer) const override;

 private:
  bool value_;
};

}  // namespace KelmPlugin::Data::Json
