#pragma once
// A cipher that could not run or data it rejects (block length, padding).
#include <stdexcept>

namespace KelmPlugin::Security {

class CryptographicException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace KelmPlugin::Security
