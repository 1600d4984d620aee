#pragma once
// Text that should be Base64 and is not.
#include <stdexcept>

namespace KelmPlugin::Security {

class FormatException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace KelmPlugin::Security
