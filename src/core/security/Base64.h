#pragma once
// Standard Base64 (RFC 4648 alphabet, '=' padding, no line breaks).
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "core/security/Bytes.h"

namespace KelmPlugin::Security {

class Base64 {
 public:
  static std::string Encode(std::span<const std::uint8_t> data);
  // White space (space, tab, CR, LF) is ignored; anything else outside the alphabet, a length that is
  // not a multiple of 4 or misplaced padding throws FormatException.
  static Bytes Decode(std::string_view text);
};

}  // namespace KelmPlugin::Security
