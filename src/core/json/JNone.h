#pragma once
// What a read of a missing member or path part gives: kind None, named by what was asked for. Strict reads
// and indexers throw, lenient reads give the default; it writes as a JSON null.
#include <string>

#include "core/json/JToken.h"

namespace KelmPlugin::Data::Json {

class JNone final : public JToken {
 public:
  static JRef<JNone> New(std::string name = {});
  JNone(Key, std::string name) : JToken(JType::None, std::move(name)) {}

  bool Equals(const JToken& other) const override { return other.IsNone(); }
  std::size_t GetHashCode() const override { return 0; }
  std::string ToString() const override { return "null"; }
  void Write(JsonWriter& writer) const override;
};

}  // namespace KelmPlugin::Data::Json
