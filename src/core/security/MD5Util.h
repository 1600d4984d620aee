#pragma once
// MD5 digests as 32 lower-case hexadecimal digits, two per byte in byte order.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace KelmPlugin::Security {

class MD5Util {
 public:
  // Digest of the text's UTF-8 bytes.
  static std::string GetMD5(std::string_view text);
  static std::string GetMD5(std::span<const std::uint8_t> bytes);
  // Digest of the whole file, read in chunks; a missing or unreadable file throws
  // std::filesystem::filesystem_error.
  static std::string GetMD5ForFile(const std::filesystem::path& filePath);
  // Equality ignoring ASCII letter case: digests from elsewhere may be upper case.
  static bool EqualIgnoreCase(std::string_view thiz, std::string_view other);
};

}  // namespace KelmPlugin::Security
