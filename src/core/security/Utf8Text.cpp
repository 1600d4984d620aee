#include "core/security/Utf8Text.h"

namespace KelmPlugin::Security {

namespace {

// Length of the well-formed UTF-8 sequence at s[i], or the negated length of its longest valid
// prefix (at least 1) when it is ill-formed.
int SequenceLength(std::span<const std::uint8_t> s, size_t i) {
  const std::uint8_t b = s[i];
  if (b < 0x80) return 1;
  int need = 0;
  std::uint8_t lo = 0x80, hi = 0xBF;  // allowed range of the second byte
  if (b >= 0xC2 && b <= 0xDF) {
    need = 1;
  } else if (b >= 0xE0 && b <= 0xEF) {
    need = 2;
    if (b == 0xE0) lo = 0xA0;  // overlong
    if (b == 0xED) hi = 0x9F;  // surrogates
  } else if (b >= 0xF0 && b <= 0xF4) {
    need = 3;
    if (b == 0xF0) lo = 0x90;  // overlong
    if (b == 0xF4) hi = 0x8F;  // above U+10FFFF
  } else {
    return -1;
  }
  for (int k = 1; k <= need; ++k) {
    if (i + k >= s.size()) return -k;
    const std::uint8_t c = s[i + k];
    const bool ok = k == 1 ? (c >= lo && c <= hi) : (c >= 0x80 && c <= 0xBF);
    if (!ok) return -k;
  }
  return need + 1;
}

}  // namespace

std::string Utf8Text::FromBytes(std::span<const std::uint8_t> bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (size_t i = 0; i < bytes.size();) {
    int n = SequenceLength(bytes, i);
    if (n > 0) {
      out.append(reinterpret_cast<const char*>(bytes.data() + i), static_cast<size_t>(n));
      i += static_cast<size_t>(n);
    } else {
      out += "\xEF\xBF\xBD";
      i += static_cast<size_t>(-n);
    }
  }
  return out;
}

Bytes Utf8Text::ToAscii(std::string_view text) {
  auto bytes = std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
  Bytes out;
  out.reserve(text.size());
  for (size_t i = 0; i < bytes.size();) {
    int n = SequenceLength(bytes, i);
    out.push_back(n == 1 ? bytes[i] : static_cast<std::uint8_t>('?'));
    i += static_cast<size_t>(n > 0 ? n : -n);
  }
  return out;
}

}  // namespace KelmPlugin::Security
