#pragma once
// Whole files through AESUtil: the file holds the Base64 text, in the text and the byte forms alike.
// The file is written only after enciphering succeeded; file errors throw
// std::filesystem::filesystem_error, cipher errors as in AESUtil.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "core/security/Bytes.h"

namespace KelmPlugin::Security {

class AESFileUtil {
 public:
  static void WriteAllText(const std::filesystem::path& path, std::string_view text, std::string_view key,
                           std::string_view iv);
  static std::string ReadAllText(const std::filesystem::path& path, std::string_view key,
                                 std::string_view iv);
  static void WriteAllBytes(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                            std::string_view key, std::string_view iv);
  static Bytes ReadAllBytes(const std::filesystem::path& path, std::string_view key, std::string_view iv);
};

}  // namespace KelmPlugin::Security
