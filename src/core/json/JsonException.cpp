#include "core/json/JsonException.h"

namespace KelmPlugin::Data::Json {

JsonException::JsonException(const std::string& message) : std::runtime_error(message) {}

JsonException::JsonException(const std::string& what, std::size_t offset, int line, int column)
    : std::runtime_error("JSON format error at line " + std::to_string(line) + ", column " +
                         std::to_string(column) + ": " + what),
      offset_(offset),
      line_(line),
      column_(column) {}

}  // namespace KelmPlugin::Data::Json
