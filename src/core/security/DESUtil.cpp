/*
 * Enciphers and deciphers with DES-CBC and PKCS#7 padding, after Check has turned the key and IV
 * texts into bytes and vetted them. The byte overloads do the cipher work on raw data; the text
 * overloads wrap them in Base64 and UTF-8 conversion. The default forms only supply DESKey's key
 * and IV.
 */
#include "core/security/DESUtil.h"

#include <algorithm>
#include <array>

#include "core/security/Base64.h"
#include "core/security/CipherSetupException.h"
#include "core/security/CryptoBackend.h"
#include "core/security/DESKey.h"
#include "core/security/Utf8Text.h"

namespace KelmPlugin::Security {

namespace {

// Serves as the cipher block size and also as the required key and IV length.
constexpr size_t kBlock = 8;

// The weak keys with their parity bits cleared: parity is ignored, so it is ignored here too.
constexpr std::array<std::array<std::uint8_t, 8>, 4> kWeakKeys = {{
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
    {0xFE, 0xFE, 0xFE, 0xFE, 0xFE, 0xFE, 0xFE, 0xFE},
    {0xE0, 0xE0, 0xE0, 0xE0, 0xF0, 0xF0, 0xF0, 0xF0},
    {0x1E, 0x1E, 0x1E, 0x1E, 0x0E, 0x0E, 0x0E, 0x0E},
}};

// Needs a key of at least 8 bytes. The mask clears the lowest bit of each byte, so a key of eight
// 0x01 bytes matches the all-zero row.
bool IsWeak(const Bytes& key) {
  return std::any_of(kWeakKeys.begin(), kWeakKeys.end(), [&](const auto& weak) {
    for (size_t i = 0; i < kBlock; ++i)
      if ((key[i] & 0xFE) != weak[i]) return false;
    return true;
  });
}

struct KeyBytes {
  Bytes key;
  Bytes iv;
};

// Lengths are counted after the ASCII conversion. The size test must come before IsWeak, which
// reads eight key bytes without checking.
KeyBytes Check(std::string_view keyText, std::string_view ivText) {
  KeyBytes k{Utf8Text::ToAscii(keyText), Utf8Text::ToAscii(ivText)};
  if (k.key.size() != kBlock)
    throw CipherSetupException("DES key must be 8 characters, not " + std::to_string(k.key.size()));
  if (k.iv.size() != kBlock)
    throw CipherSetupException("DES IV must be 8 characters, not " + std::to_string(k.iv.size()));
  if (IsWeak(k.key)) throw CipherSetupException("DES key is a known weak key");
  return k;
}

std::span<const std::uint8_t> AsBytes(std::string_view s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

}  // namespace

Bytes DESUtil::Encrypt(std::span<const std::uint8_t> bytes, std::string_view key, std::string_view iv) {
  KeyBytes k = Check(key, iv);
  // PKCS#7 always adds 1 to 8 bytes, so 5 bytes become 8 and 8 become 16; even empty input yields
  // one block.
  return CryptoBackend::Transform(CryptoBackend::Algorithm::DesCbc, true, true, k.key, k.iv, bytes);
}

Bytes DESUtil::Decrypt(std::span<const std::uint8_t> bytes, std::string_view key, std::string_view iv) {
  KeyBytes k = Check(key, iv);
  // Empty input passes this test but is still refused by Transform, because a PKCS#7 ciphertext
  // has at least one block.
  if (bytes.size() % kBlock != 0)
    throw CryptographicException("DES input is not a whole number of 8-byte blocks");
  return CryptoBackend::Transform(CryptoBackend::Algorithm::DesCbc, false, true, k.key, k.iv, bytes);
}

std::string DESUtil::Encrypt(std::string_view text, std::string_view key, std::string_view iv) {
  return Base64::Encode(Encrypt(AsBytes(text), key, iv));
}

std::string DESUtil::Decrypt(std::string_view text, std::string_view key, std::string_view iv) {
  Check(key, iv);  // a bad key is reported as such, even for text that is not Base64
  return Utf8Text::FromBytes(Decrypt(std::span<const std::uint8_t>(Base64::Decode(text)), key, iv));
}

std::string DESUtil::DefaultEncrypt(std::string_view text) {
  return Encrypt(text, DESKey::DefaultKey(), DESKey::DefaultIV());
}

std::string DESUtil::DefaultDecrypt(std::string_view text) {
  return Decrypt(text, DESKey::DefaultKey(), DESKey::DefaultIV());
}

Bytes DESUtil::DefaultEncrypt(std::span<const std::uint8_t> bytes) {
  // Key and IV are two separate asset lookups, and either can throw before any enciphering starts.
  return Encrypt(bytes, DESKey::DefaultKey(), DESKey::DefaultIV());
}

Bytes DESUtil::DefaultDecrypt(std::span<const std::uint8_t> bytes) {
  return Decrypt(bytes, DESKey::DefaultKey(), DESKey::DefaultIV());
}

}  // namespace KelmPlugin::Security
