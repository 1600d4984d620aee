#pragma once
// An array position outside 0 .. Count-1.
#include <string>

#include "core/json/JsonException.h"

namespace KelmPlugin::Data::Json {

class JArray;

class JIndexOutOfRangeException : public JsonException {
 public:
  // "Index 5 out of array range! (count=2,name="rows")"
  JIndexOutOfRangeException(const JArray& array, int index);
  explicit JIndexOutOfRangeException(const std::string& message);
};

}  // namespace KelmPlugin::Data::Json
