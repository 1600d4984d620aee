/*
 * Joins FileBytes and DESUtil so that a whole file is enciphered or deciphered in one call. The
 * default forms add the key and IV from DESKey and build on the text methods, so their ciphertext
 * files hold Base64. Text and byte files are not interchangeable, and each must be read by the
 * form that wrote it.
 */
#include "core/security/DESFileUtil.h"

#include "core/security/DESKey.h"
#include "core/security/DESUtil.h"
#include "core/security/FileBytes.h"

namespace KelmPlugin::Security {

std::string DESFileUtil::ReadAllText(const std::filesystem::path& path, std::string_view key,
                                     std::string_view iv) {
  return DESUtil::Decrypt(FileBytes::ReadText(path), key, iv);
}

void DESFileUtil::WriteAllText(const std::filesystem::path& path, std::string_view text, std::string_view key,
                               std::string_view iv) {
  FileBytes::Write(path, DESUtil::Encrypt(text, key, iv));
}

Bytes DESFileUtil::ReadAllBytes(const std::filesystem::path& path, std::string_view key,
                                std::string_view iv) {
  std::string content = FileBytes::Read(path);
  // The byte span selects the DESUtil overload that takes raw ciphertext; passing the string
  // itself would select the Base64 one.
  return DESUtil::Decrypt(
      std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(content.data()), content.size()),
      key, iv);
}

void DESFileUtil::WriteAllBytes(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                                std::string_view key, std::string_view iv) {
  FileBytes::Write(path, std::span<const std::uint8_t>(DESUtil::Encrypt(bytes, key, iv)));
}

std::string DESFileUtil::DefaultRead(const std::filesystem::path& path) {
  return ReadAllText(path, DESKey::DefaultKey(), DESKey::DefaultIV());
}

void DESFileUtil::DefaultWrite(const std::filesystem::path& path, std::string_view text) {
  WriteAllText(path, text, DESKey::DefaultKey(), DESKey::DefaultIV());
}

void DESFileUtil::DefaultEncrypt(const std::filesystem::path& path, const std::filesystem::path& target) {
  DefaultWrite(target, FileBytes::ReadText(path));
}

void DESFileUtil::DefaultDecrypt(const std::filesystem::path& path, const std::filesystem::path& target) {
  // Written directly, since DefaultWrite would encipher the text again. A cipher error is thrown
  // before Write is entered.
  FileBytes::Write(target, DefaultRead(path));
}

}  // namespace KelmPlugin::Security
