#pragma once
// A read or write that the token's kind does not support, or a value that cannot become a token.
#include <string>
#include <string_view>

#include "core/json/JsonException.h"

namespace KelmPlugin::Data::Json {

class JToken;

class JInvalidTypeException : public JsonException {
 public:
  // "Try to do AsInt() on None token! (name="missing")"
  JInvalidTypeException(const JToken& token, std::string_view operation);
  explicit JInvalidTypeException(const std::string& message);

  // "Can not cast from short to KelmPlugin.Data.Json.JToken!"; an empty value type reads "null".
  static JInvalidTypeException CastError(std::string_view valueType, std::string_view targetType);
};

}  // namespace KelmPlugin::Data::Json
