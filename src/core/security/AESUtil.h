#pragma once
// AES-CBC over text and bytes with zero-byte padding: the ciphertext is exactly the zero-padded
// plaintext length (empty stays empty), and deciphering drops every trailing zero byte, so a plaintext
// ending in NUL characters loses them. Key and IV are the UTF-8 bytes of their texts (16, 24 or 32 and
// 16 bytes). Every failure throws: FormatException for text that is not Base64, CryptographicException
// for a ciphertext that is not whole blocks, CipherSetupException for a bad key, IV or key asset. A
// wrong key is not detected (zero padding carries no check) and yields meaningless text.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "core/security/Bytes.h"

namespace KelmPlugin::Security {

class AESUtil {
 public:
  // Base64 text (with '=' padding, no line breaks) of the ciphertext of the text's UTF-8 bytes.
  static std::string Encrypt(std::string_view data, std::string_view key, std::string_view iv);
  // The UTF-8 bytes of that Base64 text, not the raw ciphertext.
  static Bytes Encrypt(std::span<const std::uint8_t> data, std::string_view key, std::string_view iv);
  // Plaintext bytes of a Base64 text, trailing zero bytes removed.
  static Bytes DecryptInternal(std::string_view data, std::string_view key, std::string_view iv);
  // UTF-8 text of DecryptInternal (invalid sequences become U+FFFD).
  static std::string Decrypt(std::string_view data, std::string_view key, std::string_view iv);
  // DecryptInternal of the Base64 text held in `data`.
  static Bytes Decrypt(std::span<const std::uint8_t> data, std::string_view key, std::string_view iv);

  // The text forms with AESKey's default key and IV.
  static std::string DefaultEncrypt(std::string_view text);
  static std::string DefaultDecrypt(std::string_view text);
};

}  // namespace KelmPlugin::Security
