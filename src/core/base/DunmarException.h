#pragma once
// The exception every misuse of the Dunmar framework raises, with a fixed English message.
#include <exception>
#include <stdexcept>
#include <string>

namespace Dunmar {

class DunmarException : public std::runtime_error {
 public:
  DunmarException() : std::runtime_error(std::string()) {}
  explicit DunmarException(const std::string& message) : std::runtime_error(message) {}
  DunmarException(const std::string& message, std::exception_ptr inner)
      : std::runtime_error(message), inner_(std::move(inner)) {}

  // The exception that caused this one, or null.
  const std::exception_ptr& InnerException() const { return inner_; }

 private:
  std::exception_ptr inner_;
};

}  // namespace Dunmar
