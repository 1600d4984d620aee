/*
 * Turns plaintext into Base64 ciphertext and back, with Check choosing the AES variant before
 * anything else happens. Enciphering runs through Encipher and then Base64::Encode; deciphering
 * runs through DecryptInternal, which the text and byte forms share. Padding is added and removed
 * here, so CryptoBackend::Transform is called with its own padding off.
 */
#include "core/security/AESUtil.h"

#include "core/security/AESKey.h"
#include "core/security/Base64.h"
#include "core/security/CipherSetupException.h"
#include "core/security/CryptoBackend.h"
#include "core/security/Utf8Text.h"

namespace KelmPlugin::Security {

namespace {

constexpr size_t kBlock = 16;

std::span<const std::uint8_t> AsBytes(std::string_view s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

// The key length alone picks the variant. Transform does not check sizes and OpenSSL reads a fixed
// number of bytes from the key and IV pointers, so every path must pass through here first.
CryptoBackend::Algorithm Check(std::string_view key, std::string_view iv) {
  CryptoBackend::Algorithm a;
  switch (key.size()) {
    case 16:
      a = CryptoBackend::Algorithm::Aes128Cbc;
      break;
    case 24:
      a = CryptoBackend::Algorithm::Aes192Cbc;
      break;
    case 32:
      a = CryptoBackend::Algorithm::Aes256Cbc;
      break;
    default:
      throw CipherSetupException("AES key must be 16, 24 or 32 bytes, not " + std::to_string(key.size()));
  }
  if (iv.size() != kBlock)
    throw CipherSetupException("AES IV must be 16 bytes, not " + std::to_string(iv.size()));
  return a;
}

Bytes Encipher(std::span<const std::uint8_t> plain, std::string_view key, std::string_view iv) {
  CryptoBackend::Algorithm a = Check(key, iv);
  // Whole blocks, zero-filled; input already whole (empty included) gets nothing.
  Bytes padded(plain.begin(), plain.end());
  // Rounds up to whole blocks: 17 bytes give 32 / 16 * 16 = 32, while 16 give 31 / 16 * 16 = 16
  // and 0 stay 0.
  padded.resize((plain.size() + kBlock - 1) / kBlock * kBlock, 0);
  return CryptoBackend::Transform(a, true, false, AsBytes(key), AsBytes(iv), padded);
}

}  // namespace

std::string AESUtil::Encrypt(std::string_view data, std::string_view key, std::string_view iv) {
  return Base64::Encode(Encipher(AsBytes(data), key, iv));
}

Bytes AESUtil::Encrypt(std::span<const std::uint8_t> data, std::string_view key, std::string_view iv) {
  std::string text = Base64::Encode(Encipher(data, key, iv));
  return Bytes(text.begin(), text.end());
}

Bytes AESUtil::DecryptInternal(std::string_view data, std::string_view key, std::string_view iv) {
  // Checked before decoding, so a bad key or IV is reported even when the text is not Base64
  // either.
  CryptoBackend::Algorithm a = Check(key, iv);
  Bytes cipher = Base64::Decode(data);
  if (cipher.size() % kBlock != 0)
    throw CryptographicException("AES input is not a whole number of 16-byte blocks");
  Bytes plain = CryptoBackend::Transform(a, false, false, AsBytes(key), AsBytes(iv), cipher);
  // The original length is not stored, so zeros are stripped from the end: 5 data bytes padded to
  // 16 come back as 5, and an all-zero plaintext comes back empty.
  size_t n = plain.size();
  while (n > 0 && plain[n - 1] == 0) --n;
  plain.resize(n);
  return plain;
}

std::string AESUtil::Decrypt(std::string_view data, std::string_view key, std::string_view iv) {
  return Utf8Text::FromBytes(DecryptInternal(data, key, iv));
}

Bytes AESUtil::Decrypt(std::span<const std::uint8_t> data, std::string_view key, std::string_view iv) {
  return DecryptInternal(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()), key, iv);
}

std::string AESUtil::DefaultEncrypt(std::string_view text) {
  return Encrypt(text, AESKey::DefaultKey(), AESKey::DefaultIV());
}

std::string AESUtil::DefaultDecrypt(std::string_view text) {
  return Decrypt(text, AESKey::DefaultKey(), AESKey::DefaultIV());
}

}  // namespace KelmPlugin::Security
