/*
 * Composes the messages for unsupported token operations and failed casts. One constructor reads
 * the token's kind and name, while CastError uses the plain message constructor and returns the
 * exception, leaving the throw to its caller.
 */
#include "core/json/JInvalidTypeException.h"

#include "core/json/JToken.h"

namespace KelmPlugin::Data::Json {

JInvalidTypeException::JInvalidTypeException(const JToken& token, std::string_view operation)
    : JsonException("Try to do " + std::string(operation) + "() on " + JTypeName(token.Type()) +
                    " token! (name=\"" + token.Name() + "\")") {}

JInvalidTypeException::JInvalidTypeException(const std::string& message) : JsonException(message) {}

JInvalidTypeException JInvalidTypeException::CastError(std::string_view valueType,
                                                       std::string_view targetType) {
  // An empty valueType with target "X" gives "Can not cast from null to X!".
  return JInvalidTypeException("Can not cast from " + (valueType.empty() ? "null" : std::string(valueType)) +
                               " to " + std::string(targetType) + "!");
}

}  // namespace KelmPlugin::Data::Json
