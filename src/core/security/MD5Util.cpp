/*
 * Computes MD5 digests of text, bytes and files through CryptoBackend and passes each through Hex,
 * so all three forms return the same style of text. EqualIgnoreCase compares such texts whatever
 * their letter case.
 */
#include "core/security/MD5Util.h"

#include <cerrno>
#include <fstream>
#include <system_error>

#include "core/security/CryptoBackend.h"

namespace KelmPlugin::Security {

namespace {

// The high half of each byte comes first: 0xAF gives 10 and 15, so "af", and 0x05 keeps its
// leading zero as "05".
std::string Hex(const CryptoBackend::Md5Digest& d) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out(d.size() * 2, '0');
  for (size_t i = 0; i < d.size(); ++i) {
    out[2 * i] = kDigits[d[i] >> 4];
    out[2 * i + 1] = kDigits[d[i] & 15];
  }
  return out;
}

char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

std::string MD5Util::GetMD5(std::string_view text) {
  return Hex(CryptoBackend::Md5(
      std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size())));
}

std::string MD5Util::GetMD5(std::span<const std::uint8_t> bytes) {
  return Hex(CryptoBackend::Md5(bytes));
}

std::string MD5Util::GetMD5ForFile(const std::filesystem::path& filePath) {
  std::error_code ec;
  // On some systems a folder opens like a file and reads as empty, which would yield the digest of
  // no data instead of an error.
  if (std::filesystem::is_directory(filePath, ec))
    throw std::filesystem::filesystem_error("cannot read file", filePath,
                                            std::make_error_code(std::errc::is_a_directory));
  errno = 0;
  std::ifstream in(filePath, std::ios::binary);
  if (!in)
    throw std::filesystem::filesystem_error("cannot open file for reading", filePath,
                                            std::error_code(errno ? errno : EIO, std::generic_category()));
  try {
    return Hex(CryptoBackend::Md5(in));
  } catch (const std::ios_base::failure&) {
    // Rethrown so that callers meet one exception type whether opening or reading fails.
    throw std::filesystem::filesystem_error("cannot read file", filePath,
                                            std::make_error_code(std::errc::io_error));
  }
}

// Only A to Z are folded; any other byte must match exactly.
bool MD5Util::EqualIgnoreCase(std::string_view thiz, std::string_view other) {
  if (thiz.size() != other.size()) return false;
  for (size_t i = 0; i < thiz.size(); ++i)
    if (Lower(thiz[i]) != Lower(other[i])) return false;
  return true;
}

}  // namespace KelmPlugin::Security
