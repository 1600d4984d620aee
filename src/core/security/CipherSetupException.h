#pragma once
// The cipher could not be set up at all: key or IV of the wrong size, a weak key, a missing key asset
// or an unavailable algorithm. Unlike damaged data, this says nothing about the input, so callers that
// tolerate damaged entries must not swallow it.
#include "core/security/CryptographicException.h"

namespace KelmPlugin::Security {

class CipherSetupException : public CryptographicException {
 public:
  using CryptographicException::CryptographicException;
};

}  // namespace KelmPlugin::Security
