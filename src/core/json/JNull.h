#pragma once
// A JSON null. Present (unlike a JNone) but not valid: strict reads throw, lenient reads give the default.
#include <string>

#include "core/json/JToken.h"

namespace KelmPlugin::Data::Json {

class JNull final : public JToken {
 public:
  static JRef<JNull> New();
  explicit JNull(Key) : JToken(JType::Null) {}

  bool Equals(const JToken& other) const override { return other.IsNull(); }
  std::size_t GetHashCode() const override { return 0; }
  std::string ToString() const override { return "null"; }
  void Write(JsonWriter& writer) const override;
};

}  // namespace KelmPlugin::Data::Json
