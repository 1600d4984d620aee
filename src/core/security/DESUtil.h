#pragma once
// DES-CBC with PKCS#7 padding (a whole padding block when the input is already whole blocks). Key and
// IV are the ASCII bytes of their texts, 8 each; characters outside ASCII count as '?'. Parity bits are
// not checked, so any 8-character key works except the four weak keys. Unlike AESUtil, the byte forms
// work on raw ciphertext; only the text forms add Base64. Every failure throws: FormatException for text
// that is not Base64, CryptographicException for a bad block length or padding (a wrong key or damaged
// data), CipherSetupException for a bad key, IV or key asset.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "core/security/Bytes.h"

namespace KelmPlugin::Security {

class DESUtil {
 public:
  // Base64 text of the ciphertext of the text's UTF-8 bytes.
  static std::string Encrypt(std::string_view text, std::string_view key, std::string_view iv);
  // UTF-8 text of the plaintext of a Base64 text (invalid sequences become U+FFFD).
  static std::string Decrypt(std::string_view text, std::string_view key, std::string_view iv);
  static Bytes Encrypt(std::span<const std::uint8_t> bytes, std::string_view key, std::string_view iv);
  static Bytes Decrypt(std::span<const std::uint8_t> bytes, std::string_view key, std::string_view iv);

  // The same with DESKey's default key and IV.
  static std::string DefaultEncrypt(std::string_view text);
  static std::string DefaultDecrypt(std::string_view text);
  static Bytes DefaultEncrypt(std::span<const std::uint8_t> bytes);
  static Bytes DefaultDecrypt(std::span<const std::uint8_t> bytes);
};

}  // namespace KelmPlugin::Security
