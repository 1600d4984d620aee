#pragma once
// Byte <-> text conversions of the ciphers: deciphered bytes become valid UTF-8 text, and key texts
// of the ASCII-keyed cipher become ASCII bytes.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "core/security/Bytes.h"

namespace KelmPlugin::Security {

class Utf8Text {
 public:
  // The bytes as UTF-8 text; every invalid sequence becomes U+FFFD, so a wrong key yields
  // meaningless but well-formed text rather than bytes that break later consumers.
  static std::string FromBytes(std::span<const std::uint8_t> bytes);
  // ASCII bytes of UTF-8 text: each code point outside ASCII (and each invalid byte) becomes '?'.
  static Bytes ToAscii(std::string_view text);
};

}  // namespace KelmPlugin::Security
