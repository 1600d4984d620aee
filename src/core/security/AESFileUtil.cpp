/*
 * Pairs one file access with one AESUtil call: the writers encipher first and hand the finished
 * result to FileBytes, the readers load the whole content and then decipher it. No state is kept
 * between calls. A file must be read with the same key and IV it was written with.
 */
#include "core/security/AESFileUtil.h"

#include "core/security/AESUtil.h"
#include "core/security/FileBytes.h"

namespace KelmPlugin::Security {

void AESFileUtil::WriteAllText(const std::filesystem::path& path, std::string_view text, std::string_view key,
                               std::string_view iv) {
  FileBytes::Write(path, AESUtil::Encrypt(text, key, iv));
}

std::string AESFileUtil::ReadAllText(const std::filesystem::path& path, std::string_view key,
                                     std::string_view iv) {
  return AESUtil::Decrypt(FileBytes::ReadText(path), key, iv);
}

void AESFileUtil::WriteAllBytes(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                                std::string_view key, std::string_view iv) {
  FileBytes::Write(path, std::span<const std::uint8_t>(AESUtil::Encrypt(bytes, key, iv)));
}

Bytes AESFileUtil::ReadAllBytes(const std::filesystem::path& path, std::string_view key,
                                std::string_view iv) {
  std::string content = FileBytes::Read(path);
  // Calls DecryptInternal directly because the UTF-8 conversion in Decrypt would replace invalid
  // sequences in binary data.
  return AESUtil::DecryptInternal(content, key, iv);
}

}  // namespace KelmPlugin::Security
