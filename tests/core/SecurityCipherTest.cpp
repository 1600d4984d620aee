// Ciphers, digests and Base64 against public vectors, plus the format's own rules.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "core/security/AESKey.h"
#include "core/security/AESUtil.h"
#include "core/security/Base64.h"
#include "core/security/CipherSetupException.h"
#include "core/security/DESKey.h"
#include "core/security/DESUtil.h"
#include "core/security/FormatException.h"
#include "core/security/MD5Util.h"
#include "engine/Paths.h"
#include "engine/Resources.h"
#include "support/TestSupport.h"

namespace {

using namespace KelmPlugin::Security;

// Turns pairs of hex digits into bytes, so "2b" becomes one byte of value 43. The result is a
// std::string because the ciphers take keys and IVs as text, and it may hold NUL bytes. Comparing
// i + 1 with the size avoids subtracting from an unsigned size of 0, and it drops a last digit
// that has no partner.
std::string Unhex(std::string_view hex) {
  std::string out;
  for (size_t i = 0; i + 1 < hex.size(); i += 2)
    out += static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
  return out;
}

// The conversion to unsigned wraps, so a char of value -1 becomes 0xFF. A plain C string ends at
// its first NUL, so data with NUL bytes has to be passed as a std::string.
Bytes ToBytes(std::string_view s) {
  return Bytes(s.begin(), s.end());
}

std::string ToString(const Bytes& b) {
  return std::string(b.begin(), b.end());
}

// ---- Base64 (RFC 4648 section 10) ----

TEST(SecurityBase64, Rfc4648Vectors) {
  // Base64 turns three bytes into four characters. The rows grow by one byte at a time, so they
  // pass through two, one and no padding signs twice.
  const struct {
    const char* plain;
    const char* encoded;
  } cases[] = {{"", ""},
               {"f", "Zg=="},
               {"fo", "Zm8="},
               {"foo", "Zm9v"},
               {"foob", "Zm9vYg=="},
               {"fooba", "Zm9vYmE="},
               {"foobar", "Zm9vYmFy"}};
  for (const auto& c : cases) {
    EXPECT_EQ(Base64::Encode(ToBytes(c.plain)), c.encoded) << c.plain;
    EXPECT_EQ(ToString(Base64::Decode(c.encoded)), c.plain) << c.encoded;
  }
}

TEST(SecurityBase64, AllByteValuesRoundTrip) {
  Bytes all;
  for (int i = 0; i < 256; ++i) all.push_back(static_cast<std::uint8_t>(i));
  // The lengths are 0, 37, 74 and so on up to 222. Divided by 3 they leave 0, 1 and 2 in turn, so
  // each padding form is met.
  for (size_t n = 0; n <= all.size(); n += 37) {
    Bytes part(all.begin(), all.begin() + static_cast<long>(n));
    EXPECT_EQ(Base64::Decode(Base64::Encode(part)), part) << n;
  }
}

TEST(SecurityBase64, WhiteSpaceIsIgnored) {
  EXPECT_EQ(ToString(Base64::Decode(" Zm9v\r\nYm\tFy \n")), "foobar");
  // White space is dropped even between the two padding signs, so it has to be removed before the
  // padding is judged.
  EXPECT_EQ(ToString(Base64::Decode("Zg= =\n")), "f");
}

TEST(SecurityBase64, MalformedTextIsAFormatError) {
  // The rows break different rules: a length that is not a multiple of four, a character outside
  // the alphabet, padding in front or in the middle, data after the padding, too many padding
  // signs, and the "-" and "_" of the URL alphabet. A vertical tab is not among the white space
  // that is ignored.
  for (const char* bad : {"Zg=", "Zm9", "Zm9v!", "Zm9v\v", "=Zm9", "Zg==Zg==", "Zm=v",
                          "Z===", "====", "Zm9vYg-_", "\xC3\xA9Zm9"}) {
    EXPECT_THROW(Base64::Decode(bad), FormatException) << bad;
  }
}

// ---- MD5 (RFC 1321 appendix A.5) ----

TEST(SecurityMD5, Rfc1321Vectors) {
  const struct {
    const char* text;
    const char* digest;
  } cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
  };
  test::TempDir dir;
  for (const auto& c : cases) {
    EXPECT_EQ(MD5Util::GetMD5(std::string_view(c.text)), c.digest) << c.text;
    // The span points into a temporary vector, which lives until the end of this full expression,
    // so the call may use it but not keep it.
    EXPECT_EQ(MD5Util::GetMD5(std::span<const std::uint8_t>(ToBytes(c.text))), c.digest) << c.text;
    auto file = dir.path() / "f.bin";
    // The temporary stream truncates the file left by the previous row and closes it at the end of
    // the statement, before the digest is taken.
    std::ofstream(file, std::ios::binary) << c.text;
    EXPECT_EQ(MD5Util::GetMD5ForFile(file), c.digest) << c.text;
  }
}

TEST(SecurityMD5, TextIsDigestedAsUtf8AndLargeFilesInChunks) {
  // "中" is E4 B8 AD in UTF-8.
  EXPECT_EQ(MD5Util::GetMD5("中"), MD5Util::GetMD5(std::span<const std::uint8_t>(Bytes{0xE4, 0xB8, 0xAD})));
  test::TempDir dir;
  // MD5 works on 64-byte blocks, and 204800 is a multiple of 64, so the file ends in a tail of 7
  // bytes that has to be carried into the final step.
  std::string big(200 * 1024 + 7, 'x');
  for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 31);
  std::ofstream(dir.path() / "big.bin", std::ios::binary) << big;
  EXPECT_EQ(MD5Util::GetMD5ForFile(dir.path() / "big.bin"), MD5Util::GetMD5(std::string_view(big)));
  // A missing file and a directory must raise an error. Otherwise a digest of no data could pass
  // for the digest of a file.
  EXPECT_THROW(MD5Util::GetMD5ForFile(dir.path() / "absent.bin"), std::filesystem::filesystem_error);
  EXPECT_THROW(MD5Util::GetMD5ForFile(dir.path()), std::filesystem::filesystem_error);
}

TEST(SecurityMD5, EqualIgnoreCase) {
  EXPECT_TRUE(
      MD5Util::EqualIgnoreCase("900150983cd24fb0d6963f7d28e17f72", "90DAD17FCFF9DC007EECF3757E79146E"));
  EXPECT_FALSE(
      MD5Util::EqualIgnoreCase("900150983cd24fb0d6963f7d28e17f72", "90d3ec88cd651c2a7c2617215c4a0222"));
  // A matching beginning is not enough: the lengths must agree too.
  EXPECT_FALSE(MD5Util::EqualIgnoreCase("abc", "abcd"));
  EXPECT_TRUE(MD5Util::EqualIgnoreCase("", ""));
}

// ---- AES (NIST SP 800-38A appendix F) ----

constexpr const char* kNistPlain =
    "6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
    "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710";
constexpr const char* kNistIv = "000102030405060708090a0b0c0d0e0f";

struct AesVector {
  const char* name;
  const char* key;
  const char* cbc;  // F.2.1, F.2.3, F.2.5: CBC with kNistIv over the four blocks
  const char* ecb;  // F.1.1, F.1.3, F.1.5: each block alone, i.e. CBC with a zero IV
};

// The keys are 32, 48 and 64 hex digits, that is 16, 24 and 32 bytes. Each ciphertext is 128
// digits, the four blocks of 16 bytes in kNistPlain.
const AesVector kAesVectors[] = {
    {"AES-128", "2b7e151628aed2a6abf7158809cf4f3c",
     "7649abac8119b246cee98e9b12e9197d5086cb9b507219ee95db113a917678b2"
     "73bed6b8e3c1743b7116e69e222295163ff1caa1681fac09120eca307586e1a7",
     "3ad77bb40d7a3660a89ecaf32466ef97f5d3d58503b9699de785895a96fdbaaf"
     "43b1cd7f598ece23881b00e3ed0306887b0c785e27e8ad3f8223207104725dd4"},
    {"AES-192", "8e73b0f7da0e6452c810f32b809079e562f8ead2522c6b7b",
     "4f021db243bc633d7178183a9fa071e8b4d9ada9ad7dedf4e5e738763f69145a"
     "571b242012fb7ae07fa9baac3df102e008b0e27988598881d920a9e64f5615cd",
     "bd334f1d6e45f25ff712a214571fa5cc974104846d0ad3ad7734ecb3ecee4eef"
     "ef7afd2270e2e60adce0ba2face6444e9a4b41ba738d6c72fb16691603c18e0e"},
    {"AES-256", "603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4",
     "f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d"
     "39f23369a9d9bacfa530e26304231461b2eb05e2c39be9fcda6c19078c6a9d1b",
     "f3eed1bdb5d2a03c064b5a7e3db181f8591ccb10d410ed26dc5ba74a31362870"
     "b6ed21b99ca6f4f9f153e7b1beafed1d23304b7a39f9f3ff067d8d8f9e24ecc7"},
};

TEST(SecurityAES, NistCbcVectors) {
  const std::string plain = Unhex(kNistPlain), iv = Unhex(kNistIv);
  for (const auto& v : kAesVectors) {
    const std::string key = Unhex(v.key), cipher = Unhex(v.cbc);
    // Whole blocks: zero padding adds nothing, so the ciphertext is the vector's.
    EXPECT_EQ(Base64::Decode(AESUtil::Encrypt(plain, key, iv)), ToBytes(cipher)) << v.name;
    // The sample plaintext is arbitrary bytes, not valid UTF-8. Decrypt would replace the invalid
    // sequences, so the comparison has to use DecryptInternal, which returns the bytes as
    // deciphered.
    EXPECT_EQ(ToString(AESUtil::DecryptInternal(Base64::Encode(ToBytes(cipher)), key, iv)), plain) << v.name;
  }
}

TEST(SecurityAES, NistEcbBlocksThroughAZeroIv) {
  const std::string plain = Unhex(kNistPlain), zero(16, '\0');
  for (const auto& v : kAesVectors) {
    const std::string key = Unhex(v.key), cipher = Unhex(v.ecb);
    // Each block gets its own call. In one long message, CBC would mix the ciphertext of block 0
    // into block 1 and the ECB vectors would no longer match. XOR with a zero IV changes nothing,
    // so a single block passes through the bare cipher.
    for (size_t b = 0; b < 4; ++b) {
      const std::string block = plain.substr(b * 16, 16), expected = cipher.substr(b * 16, 16);
      EXPECT_EQ(ToString(Base64::Decode(AESUtil::Encrypt(block, key, zero))), expected)
          << v.name << " block " << b;
      EXPECT_EQ(ToString(AESUtil::DecryptInternal(Base64::Encode(ToBytes(expected)), key, zero)), block)
          << v.name << " block " << b;
    }
  }
}

// 16 ASCII characters are 16 bytes, which selects AES-128.
constexpr const char* kKey16 = "0123456789abcdef";
constexpr const char* kIv = "fedcba9876543210";

TEST(SecurityAES, ZeroPaddingLengths) {
  EXPECT_EQ(AESUtil::Encrypt("", kKey16, kIv), "");
  EXPECT_EQ(AESUtil::Decrypt("", kKey16, kIv), "");
  const std::string sixteen(16, 'a'), seventeen(17, 'a');
  // 16 bytes are one whole block, and 16 bytes in Base64 take 24 characters. With 17 bytes the
  // padding fills a second block, and 32 bytes take 44 characters.
  EXPECT_EQ(AESUtil::Encrypt(sixteen, kKey16, kIv).size(), 24u);
  EXPECT_EQ(AESUtil::Encrypt(seventeen, kKey16, kIv).size(), 44u);
  // Multi-byte text counts bytes: 6 characters of 3 bytes each are 18 bytes, two blocks.
  EXPECT_EQ(Base64::Decode(AESUtil::Encrypt("四个厨房四个", kKey16, kIv)).size(), 32u);
}

TEST(SecurityAES, TextRoundTripsExceptTrailingNuls) {
  const std::string key24(24, 'k'), key32(32, 'K');
  // Runs the same texts through the three key lengths. The sample with a NUL inside is given its
  // length of 7, because a plain C string would stop at that NUL. It comes back whole, as padding
  // is removed from the end alone.
  for (const std::string& key : {std::string(kKey16), key24, key32}) {
    for (const std::string& text :
         std::vector<std::string>{"a", "hello, kitchen", std::string(16, 'x'),
                                  "{\"coins\":1200,\"名字\":\"厨师\"}", std::string("mid\0dle", 7)}) {
      EXPECT_EQ(AESUtil::Decrypt(AESUtil::Encrypt(text, key, kIv), key, kIv), text) << key.size();
    }
  }
  // Zero padding cannot be told from NULs that belong to the text, so both are removed. The 20
  // NULs below are padded to 32 and nothing is left of them.
  EXPECT_EQ(AESUtil::Decrypt(AESUtil::Encrypt(std::string("end\0\0", 5), kKey16, kIv), kKey16, kIv), "end");
  EXPECT_EQ(AESUtil::Decrypt(AESUtil::Encrypt(std::string(20, '\0'), kKey16, kIv), kKey16, kIv), "");
}

TEST(SecurityAES, ByteFormsCarryBase64Text) {
  // The data includes bytes that are not valid UTF-8, to show that the byte form returns them
  // unchanged. It ends in a non-zero byte, so removing the padding cannot shorten it.
  const Bytes data = {0x00, 0x01, 0xFF, 0x7F, 0x80};
  // The byte form returns the characters of the Base64 text, not the raw cipher blocks. The 5
  // bytes are padded to 16, hence the 24 characters checked below.
  Bytes b64 = AESUtil::Encrypt(std::span<const std::uint8_t>(data), kKey16, kIv);
  std::string asText(b64.begin(), b64.end());
  EXPECT_EQ(asText, AESUtil::Encrypt(std::string_view(ToString(data)), kKey16, kIv));
  EXPECT_EQ(asText.size(), 24u);
  EXPECT_EQ(AESUtil::Decrypt(std::span<const std::uint8_t>(b64), kKey16, kIv), data);
}

TEST(SecurityAES, FailuresThrow) {
  // Valid ciphertext, so that the key is the one possible cause when deciphering it fails below.
  const std::string ok = AESUtil::Encrypt("payload", kKey16, kIv);
  // Key and IV sizes are bytes of the UTF-8 text: "é" is two bytes, so this key is 17.
  for (const std::string& key :
       std::vector<std::string>{"", "short", "0123456789abcde", "0123456789abcdeé", std::string(33, 'k')}) {
    EXPECT_THROW(AESUtil::Encrypt("x", key, kIv), CipherSetupException) << key;
    EXPECT_THROW(AESUtil::Decrypt(ok, key, kIv), CipherSetupException) << key;
  }
  // The IV must be exactly 16 bytes, whatever the key length. This one has 15 and the next has 17.
  EXPECT_THROW(AESUtil::Encrypt("x", kKey16, "123456789012345"), CipherSetupException);
  EXPECT_THROW(AESUtil::Encrypt("", kKey16, "12345678901234567"), CipherSetupException);
  // The two kinds of damage have their own exceptions: text that is not Base64 is a
  // FormatException, while sound Base64 that does not hold whole blocks is a
  // CryptographicException.
  EXPECT_THROW(AESUtil::Decrypt("not base64!", kKey16, kIv), FormatException);
  EXPECT_THROW(AESUtil::Decrypt("Zm9vYmFy", kKey16, kIv), CryptographicException);  // 6 bytes
  // EXPECT_THROW also accepts types derived from the one it names, so it could not tell the two
  // exceptions apart if they were related. Catching CipherSetupException first does.
  try {
    AESUtil::Decrypt("Zm9vYmFy", kKey16, kIv);
  } catch (const CipherSetupException&) {
    ADD_FAILURE() << "damaged data must not look like a key problem";
  } catch (const CryptographicException&) {
  }
}

TEST(SecurityAES, WrongKeyGivesWellFormedNonsense) {
  const std::string cipher = AESUtil::Encrypt("the secret recipe", kKey16, kIv);
  // The wrong key has a valid length, and zero padding offers nothing to check, so no exception is
  // thrown. Callers have to judge the text themselves. In the check below, 0xFF and the 0xC3
  // without its second byte give one U+FFFD each, while the cut-off pair E2 82 gives a single one.
  std::string garbage = AESUtil::Decrypt(cipher, "fedcba9876543210", kIv);
  EXPECT_NE(garbage, "the secret recipe");
  // Invalid sequences became U+FFFD, so the text is valid UTF-8 whatever the bytes were.
  EXPECT_EQ(AESUtil::Decrypt(AESUtil::Encrypt("\xFF\xC3(ok\xE2\x82", kKey16, kIv), kKey16, kIv),
            "\xEF\xBF\xBD\xEF\xBF\xBD(ok\xEF\xBF\xBD");
}

// ---- DES (NIST SP 800-17 variable-key known answers; keys whose bytes are all ASCII) ----

TEST(SecurityDES, KnownAnswers) {
  // Keys are 16 hex digits, or 8 bytes. The published answers are for a plaintext block of zeros.
  const struct {
    const char* key;
    const char* cipher;
  } cases[] = {
      {"4001010101010101", "0eec1487dd8c26d5"}, {"2001010101010101", "7ad16ffb79c45926"},
      {"1001010101010101", "d3746294ca6a6cf3"}, {"0801010101010101", "809f5f873c1fd761"},
      {"0401010101010101", "c02faffec989d1fc"}, {"0201010101010101", "4615aa1d33e72f10"},
      {"0140010101010101", "df3b99d6577397c8"}, {"0120010101010101", "31fe17369b5288c9"},
      {"0110010101010101", "dfdd3cc64dae1642"},
  };
  // Serves as both plaintext and IV. With a zero IV the first CBC block equals the bare cipher's
  // output, which is what the vectors list.
  const std::string zero(8, '\0');
  for (const auto& c : cases) {
    const std::string key = Unhex(c.key);
    Bytes out = DESUtil::Encrypt(std::span<const std::uint8_t>(ToBytes(zero)), key, zero);
    // The known block, then PKCS#7's whole padding block.
    ASSERT_EQ(out.size(), 16u) << c.key;
    // The vectors cover the first 8 bytes. The other 8 come from the padding block and are checked
    // through the round trip on the next line.
    EXPECT_EQ(ToString(Bytes(out.begin(), out.begin() + 8)), Unhex(c.cipher)) << c.key;
    EXPECT_EQ(DESUtil::Decrypt(std::span<const std::uint8_t>(out), key, zero), ToBytes(zero)) << c.key;
  }
}

// DES takes a key of 8 bytes and an IV of 8 bytes, one block.
constexpr const char* kDesKey = "k3y-8chr";
constexpr const char* kDesIv = "iv-8chr!";

TEST(SecurityDES, Pkcs7Lengths) {
  EXPECT_EQ(DESUtil::Encrypt("", kDesKey, kDesIv).size(), 12u);  // one padding block
  EXPECT_EQ(DESUtil::Decrypt(DESUtil::Encrypt("", kDesKey, kDesIv), kDesKey, kDesIv), "");
  for (size_t n : {1u, 7u, 8u, 9u, 16u}) {
    Bytes plain(n, 0x41);
    // PKCS#7 adds between 1 and 8 bytes, so a full block still grows: 7 bytes become 8, 8 become
    // 16, 9 become 16 and 16 become 24.
    EXPECT_EQ(DESUtil::Encrypt(std::span<const std::uint8_t>(plain), kDesKey, kDesIv).size(), (n / 8 + 1) * 8)
        << n;
  }
}

TEST(SecurityDES, TextRoundTripsWithAsciiKeys) {
  // Parity bits of ASCII letters are arbitrary: they must not be checked.
  for (const std::string& text : std::vector<std::string>{"{\"Version\":\"1.0.3\",\"TVMode\":false}",
                                                          "配置文件", std::string("a\0b\0", 4)}) {
    // The last sample ends in a NUL and keeps it, unlike with the AES functions, because PKCS#7
    // records how many bytes were added.
    EXPECT_EQ(DESUtil::Decrypt(DESUtil::Encrypt(text, "abcdefgh", "12345678"), "abcdefgh", "12345678"), text);
  }
}

TEST(SecurityDES, NonAsciiKeyCharactersCountAsQuestionMarks) {
  const std::string cipher = DESUtil::Encrypt("menu", "ключ1234", "12345678");  // 4 Cyrillic letters
  // The replacement is made per character, not per UTF-8 byte. The four letters take 8 bytes but
  // count as four question marks, which with "1234" gives the 8 characters a key needs.
  EXPECT_EQ(DESUtil::Decrypt(cipher, "????1234", "12345678"), "menu");
  // Counted the same way, this key has 9 characters and is refused.
  EXPECT_THROW(DESUtil::Encrypt("menu", "ключ12345", "12345678"), CipherSetupException);
}

TEST(SecurityDES, FailuresThrow) {
  // The weak keys that ASCII can spell, parity bits flipped or not (the other two need bytes above 0x7F,
  // which become '?').
  for (const std::string& weak :
       std::vector<std::string>{Unhex("0101010101010101"), Unhex("1f1f1f1f0e0e0e0e"),
                                Unhex("1e1e1e1e0f0f0f0f"), std::string(8, '\0')}) {
    // The lowest bit of each key byte is parity, which DES ignores, so 1f and 1e stand for the
    // same key bits. The check has to refuse both spellings.
    EXPECT_THROW(DESUtil::Encrypt("x", weak, kDesIv), CipherSetupException);
  }
  // A key of 7 characters and an IV of 9 fail alike: nothing is padded or cut to fit.
  EXPECT_THROW(DESUtil::Encrypt("x", "seven77", kDesIv), CipherSetupException);
  EXPECT_THROW(DESUtil::Encrypt("x", kDesKey, "nine99999"), CipherSetupException);
  EXPECT_THROW(DESUtil::Decrypt("not base64!", kDesKey, kDesIv), FormatException);

  const std::string cipher = DESUtil::Encrypt("Config.json contents", kDesKey, kDesIv);
  // A wrong key leaves a padding error on the last block (rarely the bytes happen to look padded;
  // this key and text were checked not to).
  EXPECT_THROW(DESUtil::Decrypt(cipher, "wrongkey", kDesIv), CryptographicException);
  Bytes raw = Base64::Decode(cipher);
  // Changing one ciphertext byte scrambles the whole deciphered block. This is the last block,
  // where the padding sits, so the damage is noticed there.
  raw.back() ^= 0x5A;
  EXPECT_THROW(DESUtil::Decrypt(std::span<const std::uint8_t>(raw), kDesKey, kDesIv), CryptographicException);
  // Without its last byte the data is 23 bytes long, not a multiple of 8, so it fails on length
  // before padding matters.
  raw.pop_back();
  EXPECT_THROW(DESUtil::Decrypt(std::span<const std::uint8_t>(raw), kDesKey, kDesIv), CryptographicException);
  // Enciphering produces at least one padding block, so no data at all cannot be the result of an
  // earlier Encrypt.
  EXPECT_THROW(DESUtil::Decrypt(std::span<const std::uint8_t>(Bytes{}), kDesKey, kDesIv),
               CryptographicException);
}

// ---- Key assets ----

class SecurityKeyAssets : public ::testing::Test {
 protected:
  // The resource root is shared by the whole process, so it is set back before the temporary
  // folder is removed.
  void TearDown() override { eng::Resources::SetRoot(eng::Paths::ResourcesDir()); }
  test::TestWorld world_;  // mutes the console
  test::TempDir dir_;
};

// Checks lengths and round trips, not values, so the shipped keys can be replaced by others of a
// valid form without touching this test.
TEST_F(SecurityKeyAssets, ShippedAssetsHaveTheFormTheCiphersNeed) {
  eng::Resources::SetRoot(eng::Paths::ResourcesDir());
  const std::string aesKey = AESKey::DefaultKey(), aesIv = AESKey::DefaultIV();
  // The three key lengths AES allows. The IV is one block, 16 bytes, whatever the key length.
  EXPECT_TRUE(aesKey.size() == 16 || aesKey.size() == 24 || aesKey.size() == 32);
  EXPECT_EQ(aesIv.size(), 16u);
  EXPECT_EQ(AESUtil::DefaultDecrypt(AESUtil::DefaultEncrypt("金币 1200")), "金币 1200");
  EXPECT_EQ(DESKey::DefaultKey().size(), 8u);
  EXPECT_EQ(DESKey::DefaultIV().size(), 8u);
  EXPECT_EQ(DESUtil::DefaultDecrypt(DESUtil::DefaultEncrypt("{\"Log\":true}")), "{\"Log\":true}");
  // Three arbitrary bytes take the byte forms through the default key. The enciphered vector is a
  // temporary that lives until the end of the full expression, so the span over it stays valid.
  Bytes raw = {1, 2, 3};
  EXPECT_EQ(DESUtil::DefaultDecrypt(
                std::span<const std::uint8_t>(DESUtil::DefaultEncrypt(std::span<const std::uint8_t>(raw)))),
            raw);
}

TEST_F(SecurityKeyAssets, NamedAssetsAndMissingOnes) {
  // An asset is found by its name plus ".asset" and holds both values as text. The default
  // functions read the one called "AESKey", and others are asked for by name.
  std::ofstream(dir_.path() / "AESKey.asset") << R"({"key": "0123456789abcdef", "iv": "fedcba9876543210"})";
  std::ofstream(dir_.path() / "OtherKey.asset") << R"({"key": "another key 16 b", "iv": "another iv 16 by"})";
  std::ofstream(dir_.path() / "DESKey.asset") << R"({"key": "oops"})";  // no iv: unusable
  eng::Resources::SetRoot(dir_.path());
  EXPECT_EQ(AESKey::DefaultKey(), "0123456789abcdef");
  EXPECT_EQ(AESKey::Key("OtherKey"), "another key 16 b");
  EXPECT_EQ(AESKey::IV("OtherKey"), "another iv 16 by");
  test::LogCapture log;
  // Asking for the key alone still fails, although the key is present, because an asset has to
  // supply both values.
  EXPECT_THROW(DESKey::DefaultKey(), CipherSetupException);
  EXPECT_FALSE(log.Contains("oops"));  // key values are never logged
  EXPECT_THROW(AESKey::Key("Absent"), CipherSetupException);
  // The failure to load the asset passes through the cipher's default form unchanged, so its
  // callers see the same exception as those who read the key directly.
  EXPECT_THROW(DESUtil::DefaultEncrypt("x"), CipherSetupException);
}

}  // namespace
