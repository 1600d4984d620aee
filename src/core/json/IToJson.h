#pragma once
// Something that serialises itself as a JSON object (JObject itself, and game records).
#include "core/json/JRef.h"

namespace KelmPlugin::Data::Json {

class JObject;

class IToJson {
 public:
  virtual ~IToJson() = default;
  virtual JRef<JObject> ToJson() const = 0;
};

}  // namespace KelmPlugin::Data::Json
