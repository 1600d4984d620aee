#pragma once
// Whole files through DESUtil: the text forms keep Base64 text in the file, the byte forms raw
// ciphertext. The start-up configuration and the patch index are read with these. The file is written
// only after the cipher succeeded; file errors throw std::filesystem::filesystem_error, cipher errors as
// in DESUtil.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "core/security/Bytes.h"

namespace KelmPlugin::Security {

class DESFileUtil {
 public:
  static std::string ReadAllText(const std::filesystem::path& path, std::string_view key,
                                 std::string_view iv);
  static void WriteAllText(const std::filesystem::path& path, std::string_view text, std::string_view key,
                           std::string_view iv);
  static Bytes ReadAllBytes(const std::filesystem::path& path, std::string_view key, std::string_view iv);
  static void WriteAllBytes(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                            std::string_view key, std::string_view iv);

  // With DESKey's default key and IV.
  static std::string DefaultRead(const std::filesystem::path& path);
  static void DefaultWrite(const std::filesystem::path& path, std::string_view text);
  // Plain text file -> Base64 ciphertext file, and back.
  static void DefaultEncrypt(const std::filesystem::path& path, const std::filesystem::path& target);
  static void DefaultDecrypt(const std::filesystem::path& path, const std::filesystem::path& target);
};

}  // namespace KelmPlugin::Security
