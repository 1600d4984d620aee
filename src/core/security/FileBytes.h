#pragma once
// Whole-file reads and writes for the file ciphers; failures throw std::filesystem::filesystem_error
// with the system's reason.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace KelmPlugin::Security {

class FileBytes {
 public:
  static std::string Read(const std::filesystem::path& path);
  // Read as text: a leading UTF-8 byte-order mark is dropped, as text readers do.
  static std::string ReadText(const std::filesystem::path& path);
  // Replaces the file's content (creates the file, not its folder).
  static void Write(const std::filesystem::path& path, std::span<const std::uint8_t> content);
  static void Write(const std::filesystem::path& path, std::string_view content);
};

}  // namespace KelmPlugin::Security
