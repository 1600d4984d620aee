#pragma once
// The OpenSSL side of the ciphers and digests, kept out of the public headers. Single DES lives only in
// OpenSSL's "legacy" provider, so the ciphers come from a library context of our own that loads
// "legacy" and "default"; the process-wide configuration is left alone.
#include <array>
#include <cstdint>
#include <istream>
#include <span>

#include "core/security/Bytes.h"

namespace KelmPlugin::Security {

class CryptoBackend {
 public:
  enum class Algorithm { Aes128Cbc, Aes192Cbc, Aes256Cbc, DesCbc };

  // One CBC pass over `data`; key and IV sizes are the caller's to check. With `pkcs7` false the data
  // must be whole blocks. Throws CipherSetupException when the algorithm is unavailable and
  // CryptographicException when OpenSSL rejects the data (a bad PKCS#7 padding on deciphering).
  static Bytes Transform(Algorithm algorithm, bool encrypt, bool pkcs7, std::span<const std::uint8_t> key,
                         std::span<const std::uint8_t> iv, std::span<const std::uint8_t> data);

  using Md5Digest = std::array<std::uint8_t, 16>;
  static Md5Digest Md5(std::span<const std::uint8_t> data);
  // Digest of everything left in the stream; throws std::ios_base::failure when a read fails.
  static Md5Digest Md5(std::istream& in);
};

}  // namespace KelmPlugin::Security
