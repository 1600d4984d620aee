#pragma once
// The error of the JSON reader and writer; the model's own exceptions derive from it. Reader errors carry
// the position of the offending character (1-based line and column in bytes, 0-based byte offset).
#include <cstddef>
#include <stdexcept>
#include <string>

namespace KelmPlugin::Data::Json {

class JsonException : public std::runtime_error {
 public:
  explicit JsonException(const std::string& message);
  JsonException(const std::string& what, std::size_t offset, int line, int column);

  bool HasPosition() const { return line_ > 0; }
  std::size_t Offset() const { return offset_; }
  int Line() const { return line_; }
  int Column() const { return column_; }

 private:
  std::size_t offset_ = 0;
  int line_ = 0;
  int column_ = 0;
};

}  // namespace KelmPlugin::Data::Json
