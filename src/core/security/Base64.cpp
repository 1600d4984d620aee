/*
 * Converts between bytes and Base64 by packing groups into a 24-bit number: three bytes in, four
 * 6-bit alphabet indexes out, and the reverse. Decode first classifies each character through a
 * table built at compile time, then checks length and padding, and only then assembles bytes.
 */
#include "core/security/Base64.h"

#include <array>

#include "core/security/FormatException.h"

namespace KelmPlugin::Security {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// The markers are negative so that they cannot collide with the sextet values 0 to 63 in the same
// table.
constexpr std::int8_t kPad = -2;
constexpr std::int8_t kSpace = -3;
constexpr std::int8_t kBad = -1;

constexpr std::array<std::int8_t, 256> MakeTable() {
  std::array<std::int8_t, 256> t{};
  for (auto& v : t) v = kBad;
  for (int i = 0; i < 64; ++i) t[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
  t['='] = kPad;
  t[' '] = t['\t'] = t['\r'] = t['\n'] = kSpace;
  return t;
}

constexpr std::array<std::int8_t, 256> kTable = MakeTable();

}  // namespace

std::string Base64::Encode(std::span<const std::uint8_t> data) {
  std::string out;
  out.reserve((data.size() + 2) / 3 * 4);
  size_t i = 0;
  for (; i + 3 <= data.size(); i += 3) {
    // "Man" is 0x4D616E, which splits into 19, 22, 5 and 46 and so gives "TWFu".
    uint32_t v = (uint32_t{data[i]} << 16) | (uint32_t{data[i + 1]} << 8) | data[i + 2];
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += kAlphabet[(v >> 6) & 63];
    out += kAlphabet[v & 63];
  }
  size_t rest = data.size() - i;
  // One leftover byte needs two characters, the missing bits being zero: "M" gives 19 and 16,
  // hence "TQ==".
  if (rest == 1) {
    uint32_t v = uint32_t{data[i]} << 16;
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += "==";
  } else if (rest == 2) {
    uint32_t v = (uint32_t{data[i]} << 16) | (uint32_t{data[i + 1]} << 8);
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += kAlphabet[(v >> 6) & 63];
    out += '=';
  }
  return out;
}

Bytes Base64::Decode(std::string_view text) {
  // Sextets of the significant characters; padding is counted, not stored.
  Bytes sextets;
  sextets.reserve(text.size());
  size_t pads = 0;
  for (char c : text) {
    // The cast matters because char may be signed, and a byte of 0x80 or more would then index
    // before the table.
    std::int8_t v = kTable[static_cast<unsigned char>(c)];
    if (v == kSpace) continue;
    if (v == kBad) throw FormatException("Base64 text contains a character outside the alphabet");
    if (v == kPad) {
      ++pads;
      continue;
    }
    if (pads) throw FormatException("Base64 padding is misplaced");
    sextets.push_back(static_cast<std::uint8_t>(v));
  }
  size_t total = sextets.size() + pads;
  if (total % 4 != 0) throw FormatException("Base64 text length is not a multiple of 4");
  // Stops padding that passes the length test, such as "====" or one character followed by "===",
  // which carries too few bits for a byte.
  if (pads > 2 || (pads && sextets.size() % 4 != 4 - pads))
    throw FormatException("Base64 padding is misplaced");

  Bytes out;
  out.reserve(sextets.size() * 3 / 4);
  size_t i = 0;
  for (; i + 4 <= sextets.size(); i += 4) {
    uint32_t v = (uint32_t{sextets[i]} << 18) | (uint32_t{sextets[i + 1]} << 12) |
                 (uint32_t{sextets[i + 2]} << 6) | sextets[i + 3];
    out.push_back(static_cast<std::uint8_t>(v >> 16));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
    out.push_back(static_cast<std::uint8_t>(v));
  }
  // Only 0, 2 or 3 can remain after the checks above. Two sextets carry 12 bits, of which the top
  // 8 form the byte: 19 and 16 from "TQ==" give 0x4D again.
  size_t rest = sextets.size() - i;
  if (rest == 2) {
    uint32_t v = (uint32_t{sextets[i]} << 18) | (uint32_t{sextets[i + 1]} << 12);
    out.push_back(static_cast<std::uint8_t>(v >> 16));
  } else if (rest == 3) {
    uint32_t v =
        (uint32_t{sextets[i]} << 18) | (uint32_t{sextets[i + 1]} << 12) | (uint32_t{sextets[i + 2]} << 6);
    out.push_back(static_cast<std::uint8_t>(v >> 16));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
  }
  return out;
}

}  // namespace KelmPlugin::Security
