#pragma once
// Base of JObject and JArray: a count, the member tokens in order and the dot-path walk.
#include <vector>

#include "core/json/JToken.h"

namespace KelmPlugin::Data::Json {

class JCollection : public JToken {
 public:
  JRef<JCollection> AsCollection() const override { return Self<JCollection>(); }
  JRef<JCollection> GetCollection() const override { return Self<JCollection>(); }
  using JToken::OptCollection;
  JRef<JCollection> OptCollection(JRef<JCollection>) const override { return Self<JCollection>(); }

  // The member tokens in order (a snapshot).
  virtual std::vector<JRef<JToken>> Tokens() const = 0;

  // Splits at every '.' (empty parts count); each part is read by name from the current collection, and
  // the walk ends with a JNone named by the part when the current token is no collection. Array parts
  // must be integers within range, or it throws.
  JRef<JToken> Get(std::string_view path) const override;

 protected:
  using JToken::JToken;
};

}  // namespace KelmPlugin::Data::Json
