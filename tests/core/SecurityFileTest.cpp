// File ciphers, the web-form fields and the manual test components.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "core/security/AESFileUtil.h"
#include "core/security/AESTest.h"
#include "core/security/AESUtil.h"
#include "core/security/Base64.h"
#include "core/security/CipherSetupException.h"
#include "core/security/DESFileUtil.h"
#include "core/security/DESTest.h"
#include "core/security/DESUtil.h"
#include "core/security/FormatException.h"
#include "core/security/WebFormAESExtention.h"
#include "engine/Paths.h"
#include "engine/Resources.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using namespace KelmPlugin::Security;

// Both AES strings are 16 characters, one AES block and a 128-bit key, and both DES strings are 8,
// one DES block. The "bad key" used further down has 7 characters and so fits neither cipher.
constexpr const char* kAesKey = "0123456789abcdef";
constexpr const char* kAesIv = "fedcba9876543210";
constexpr const char* kDesKey = "k3y-8chr";
constexpr const char* kDesIv = "iv-8chr!";

// Binary mode keeps the bytes as they are on disk, and the empty braces stand for the
// end-of-stream iterator. A file that cannot be opened reads as an empty string, so a comparison
// with expected text fails instead of throwing.
std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Opening truncates what was there. The stream is a temporary that closes at the end of the
// statement, so a read on the next line sees the whole content.
void WriteAll(const fs::path& p, std::string_view s) {
  std::ofstream(p, std::ios::binary) << s;
}

// Throw-away keys mounted as the default key assets.
class SecurityFiles : public ::testing::Test {
 protected:
  // The key files are written as JSON before the resource root is pointed at them, so the Default
  // calls and the form helpers find these keys under the names AESKey and DESKey.
  void SetUp() override {
    fs::create_directories(dir_.path() / "res");
    WriteAll(dir_.path() / "res/AESKey.asset",
             std::string(R"({"key": ")") + kAesKey + R"(", "iv": ")" + kAesIv + R"("})");
    WriteAll(dir_.path() / "res/DESKey.asset",
             std::string(R"({"key": ")") + kDesKey + R"(", "iv": ")" + kDesIv + R"("})");
    eng::Resources::SetRoot(dir_.path() / "res");
  }
  // The root is static state that outlives the fixture. Without this, later tests in the same
  // process would go on looking in this test's directory.
  void TearDown() override { eng::Resources::SetRoot(eng::Paths::ResourcesDir()); }
  fs::path File(const char* name) const { return dir_.path() / name; }

  test::TestWorld world_;
  test::TempDir dir_;
};

TEST_F(SecurityFiles, AesFilesHoldBase64InBothForms) {
  AESFileUtil::WriteAllText(File("a.txt"), "存档 save", kAesKey, kAesIv);
  // Comparing the whole file with the string cipher shows that no newline or header is added. It
  // works because the same key and IV give the same ciphertext again.
  EXPECT_EQ(ReadAll(File("a.txt")), AESUtil::Encrypt("存档 save", kAesKey, kAesIv));
  EXPECT_EQ(AESFileUtil::ReadAllText(File("a.txt"), kAesKey, kAesIv), "存档 save");

  // The zero sits in the middle, so a byte path that stopped at a terminator would return one byte
  // instead of three.
  const Bytes raw = {0x10, 0x00, 0xFE};
  AESFileUtil::WriteAllBytes(File("a.bin"), raw, kAesKey, kAesIv);
  EXPECT_NO_THROW(Base64::Decode(ReadAll(File("a.bin"))));
  EXPECT_EQ(AESFileUtil::ReadAllBytes(File("a.bin"), kAesKey, kAesIv), raw);
}

TEST_F(SecurityFiles, DesTextFilesHoldBase64AndByteFilesRawCiphertext) {
  DESFileUtil::WriteAllText(File("Config.json"), R"({"TVMode":false})", kDesKey, kDesIv);
  EXPECT_EQ(ReadAll(File("Config.json")), DESUtil::Encrypt(R"({"TVMode":false})", kDesKey, kDesIv));
  EXPECT_EQ(DESFileUtil::ReadAllText(File("Config.json"), kDesKey, kDesIv), R"({"TVMode":false})");

  const Bytes raw = {1, 2, 3, 4, 5, 6, 7, 8};
  DESFileUtil::WriteAllBytes(File("index.bin"), raw, kDesKey, kDesIv);
  // Eight bytes fill one DES block, and the padding then adds a full block: 8 + 8 = 16. Base64 of
  // those 16 bytes would take 24 characters, so the size also proves that the file is raw.
  EXPECT_EQ(ReadAll(File("index.bin")).size(), 16u);
  EXPECT_EQ(DESFileUtil::ReadAllBytes(File("index.bin"), kDesKey, kDesIv), raw);
}

TEST_F(SecurityFiles, DesDefaultKeyFileOperations) {
  DESFileUtil::DefaultWrite(File("patchIndex"), "a.bundle|md5");
  // Written with the default key but read with the explicit one, so this passes only if the key
  // really came from the mounted DESKey asset.
  EXPECT_EQ(DESFileUtil::ReadAllText(File("patchIndex"), kDesKey, kDesIv), "a.bundle|md5");
  EXPECT_EQ(DESFileUtil::DefaultRead(File("patchIndex")), "a.bundle|md5");

  WriteAll(File("plain.json"), R"({"Log":true})");
  DESFileUtil::DefaultEncrypt(File("plain.json"), File("cipher.txt"));
  EXPECT_EQ(ReadAll(File("cipher.txt")), DESUtil::Encrypt(R"({"Log":true})", kDesKey, kDesIv));
  DESFileUtil::DefaultDecrypt(File("cipher.txt"), File("back.json"));
  EXPECT_EQ(ReadAll(File("back.json")), R"({"Log":true})");
}

TEST_F(SecurityFiles, TextReadsDropAByteOrderMark) {
  // These three bytes are the UTF-8 mark and lie outside the Base64 alphabet, so they have to be
  // removed before decoding.
  WriteAll(File("bom.txt"), "\xEF\xBB\xBF" + DESUtil::Encrypt("with bom", kDesKey, kDesIv));
  EXPECT_EQ(DESFileUtil::ReadAllText(File("bom.txt"), kDesKey, kDesIv), "with bom");
  WriteAll(File("bom2.txt"), "\xEF\xBB\xBF" + AESUtil::Encrypt("with bom", kAesKey, kAesIv));
  EXPECT_EQ(AESFileUtil::ReadAllText(File("bom2.txt"), kAesKey, kAesIv), "with bom");
}

TEST_F(SecurityFiles, FailuresThrowAndWriteNothing) {
  EXPECT_THROW(DESFileUtil::ReadAllText(File("absent"), kDesKey, kDesIv), fs::filesystem_error);
  EXPECT_THROW(AESFileUtil::ReadAllBytes(File("absent"), kAesKey, kAesIv), fs::filesystem_error);
  // The path exists but is a directory, which must be reported like an absent file and not read as
  // empty text.
  EXPECT_THROW(DESFileUtil::DefaultRead(dir_.path()), fs::filesystem_error);
  EXPECT_THROW(AESFileUtil::WriteAllText(dir_.path() / "no/such/dir/f", "x", kAesKey, kAesIv),
               fs::filesystem_error);

  // The old content can only survive if the cipher is set up before the target is opened, because
  // opening it for writing would already empty it.
  WriteAll(File("keep.txt"), "old content");
  EXPECT_THROW(AESFileUtil::WriteAllText(File("keep.txt"), "new", "bad key", kAesIv), CipherSetupException);
  EXPECT_THROW(DESFileUtil::WriteAllText(File("keep.txt"), "new", "bad key", kDesIv), CipherSetupException);
  EXPECT_EQ(ReadAll(File("keep.txt")), "old content");

  WriteAll(File("garbage.txt"), "%%% not base64 %%%");
  // Decoding has to fail before the output file is created, which the next check confirms.
  EXPECT_THROW(DESFileUtil::DefaultDecrypt(File("garbage.txt"), File("out.txt")), FormatException);
  EXPECT_FALSE(fs::exists(File("out.txt")));
}

// Records the fields in the order they were added and keeps duplicates, so the test can look at
// names and values by index.
struct FakeForm {
  std::vector<std::pair<std::string, std::string>> fields;
  void AddField(const std::string& name, const std::string& value) { fields.emplace_back(name, value); }
};

TEST_F(SecurityFiles, WebFormFieldsAreEncipheredWithTheDefaultKey) {
  FakeForm form;
  WebFormAESExtention::AddFieldAES(form, "uid", "10086");
  WebFormAESExtention::AddFieldAESAll(form, "token", "abc");
  ASSERT_EQ(form.fields.size(), 2u);
  // AddFieldAES leaves the name readable and enciphers the value alone, while AddFieldAESAll
  // enciphers both, which is why the second name has to be decrypted below.
  EXPECT_EQ(form.fields[0].first, "uid");
  EXPECT_EQ(AESUtil::Decrypt(form.fields[0].second, kAesKey, kAesIv), "10086");
  EXPECT_EQ(AESUtil::Decrypt(form.fields[1].first, kAesKey, kAesIv), "token");
  EXPECT_EQ(AESUtil::Decrypt(form.fields[1].second, kAesKey, kAesIv), "abc");
}

TEST_F(SecurityFiles, TestComponentsLogTimeAndResults) {
  AESTest aes;
  aes.toEncry = R"({"coins":5})";
  test::LogCapture log;
  aes.Encry();
  EXPECT_EQ(aes.toDecry, AESUtil::Encrypt(R"({"coins":5})", kAesKey, kAesIv));
  EXPECT_TRUE(log.Contains(" ms"));
  EXPECT_TRUE(log.Contains(aes.toDecry));
  // Encry has left its ciphertext in toDecry, so this call deciphers the JSON object again. The
  // check for the notice has to come before the plain words are deciphered, since those do log it.
  aes.Decry();
  EXPECT_FALSE(log.Contains("not a JSON object"));
  aes.toDecry = AESUtil::Encrypt("plain words", kAesKey, kAesIv);
  aes.Decry();
  EXPECT_TRUE(log.Contains("not a JSON object"));

  // Unlike the AES component above, which used the mounted default key, this one takes the key and
  // IV from its own fields.
  DESTest des;
  des.key = "abcdefgh";
  des.iv = "12345678";
  des.toEncry = "menu";
  des.Encry();
  EXPECT_TRUE(log.Contains(DESUtil::Encrypt("menu", "abcdefgh", "12345678")));
  des.toDecry = DESUtil::Encrypt("secret plain text", "abcdefgh", "12345678");
  des.Decry();
#ifdef NDEBUG
  // Shipped builds never show deciphered text.
  EXPECT_FALSE(log.Contains("secret plain text"));
  EXPECT_FALSE(log.Contains("plain words"));
#else
  EXPECT_TRUE(log.Contains("secret plain text"));
#endif
  // Question marks are not Base64, and the exception is expected to leave Decry instead of being
  // turned into a log line.
  des.toDecry = "???";
  EXPECT_THROW(des.Decry(), FormatException);
}

}  // namespace
