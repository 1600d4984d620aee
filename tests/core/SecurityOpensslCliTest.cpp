// Our cipher formats are the standard ones: what we encipher the openssl command line deciphers, and
// the other way round.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "core/security/AESUtil.h"
#include "core/security/DESUtil.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using namespace KelmPlugin::Security;

// Searches the PATH entries in order and returns the first regular file called openssl. For
// "/a:/b" the entries start at 0 and 3, then start becomes 6, past the length of 5, and the loop
// ends.
std::optional<fs::path> FindOpenssl() {
  const char* path = std::getenv("PATH");
  if (!path) return std::nullopt;
  std::string dirs = path;
  size_t start = 0;
  while (start <= dirs.size()) {
    size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    fs::path candidate = fs::path(dirs.substr(start, end - start)) / "openssl";
    // The overload with an error code keeps an unreadable directory from throwing. Empty entries,
    // as between two colons, are skipped by the end > start test.
    std::error_code ec;
    if (end > start && fs::is_regular_file(candidate, ec)) return candidate;
    start = end + 1;
  }
  return std::nullopt;
}

std::string Hex(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  // The unsigned type matters: a byte of 0x80 or above held in a signed char would give a negative
  // index. The high half comes first, so 'g' (0x67) becomes "67".
  for (unsigned char c : bytes) {
    out += kDigits[c >> 4];
    out += kDigits[c & 15];
  }
  return out;
}

std::string Join(std::initializer_list<std::string> parts) {
  std::string out;
  for (const std::string& p : parts) out += p;
  return out;
}

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteAll(const fs::path& p, std::string_view s) {
  std::ofstream(p, std::ios::binary) << s;
}

class SecurityOpensslCli : public ::testing::Test {
 protected:
  // Skipping in SetUp also keeps the test body from running, so the bodies can rely on openssl_
  // being set.
  void SetUp() override {
    std::optional<fs::path> found = FindOpenssl();
    if (!found) GTEST_SKIP() << "the openssl command is not installed; skipping the command-line round trips";
    openssl_ = *found;
  }

  // Runs `openssl enc` on `input`, enciphering or (with `decipher`) deciphering, with Base64 on the
  // ciphertext side; nullopt when it fails.
  std::optional<std::string> Enc(bool decipher, const std::string& args, std::string_view input) {
    const fs::path in = dir_.path() / "in", out = dir_.path() / "out", err = dir_.path() / "err";
    WriteAll(in, input);
    // Removes the result of the previous call, so a run that writes nothing cannot pass off old
    // output as its own.
    fs::remove(out);
    // The -A option keeps the Base64 on a single line in both directions. Standard error goes to
    // its own file so that a failure can quote it.
    const std::string cmd = Join({Quoted(openssl_), decipher ? " enc -d " : " enc ", args, " -a -A -in ",
                                  Quoted(in), " -out ", Quoted(out), " 2>", Quoted(err)});
    if (std::system(cmd.c_str()) != 0) {
      ADD_FAILURE() << cmd << "\n" << ReadAll(err);
      return std::nullopt;
    }
    return ReadAll(out);
  }
  // Single quotes stop the shell from splitting the path at spaces or expanding dollar signs.
  static std::string Quoted(const fs::path& p) {
    std::string q = "'";
    q += p.string();
    q += '\'';
    return q;
  }

  fs::path openssl_;
  test::TempDir dir_;
};

// The lengths are 1, 16, 39 and 27 bytes: a short block, an exact AES block and two texts that end
// inside a block, the last in multi-byte UTF-8.
const std::vector<std::string> kTexts = {
    "x", "exactly 16 bytes", "Config: {\"TVMode\":true,\"Version\":\"1.2\"}", "四个厨房的补丁索引"};

TEST_F(SecurityOpensslCli, AesZeroPaddingBothWays) {
  const std::string iv = "fedcba9876543210";
  // Keys of 16, 24 and 32 characters select aes-128, aes-192 and aes-256 through size * 8.
  for (const std::string key :
       {"0123456789abcdef", "0123456789abcdef01234567", "0123456789abcdef0123456789abcdef"}) {
    const std::string args =
        Join({"-aes-", std::to_string(key.size() * 8), "-cbc -nopad -K ", Hex(key), " -iv ", Hex(iv)});
    for (const std::string& text : kTexts) {
      std::string padded = text;
      // Rounds up to whole blocks: 1 gives 16, 27 gives 32, and 16 stays 16, so an exact block
      // gets no extra one. With -nopad openssl neither adds nor strips padding, so the zeros show
      // up in its output.
      padded.resize((text.size() + 15) / 16 * 16, '\0');
      std::optional<std::string> plain = Enc(true, args, AESUtil::Encrypt(text, key, iv));
      ASSERT_TRUE(plain);
      EXPECT_EQ(*plain, padded) << key.size() << " " << text;
      std::optional<std::string> cipher = Enc(false, args, padded);
      ASSERT_TRUE(cipher);
      EXPECT_EQ(AESUtil::Decrypt(*cipher, key, iv), text) << key.size() << " " << text;
    }
  }
}

TEST_F(SecurityOpensslCli, DesPkcs7BothWays) {
  const std::string key = "gQ7!xk2P", iv = "iv-8chr!";
  // OpenSSL 3 keeps single DES in its legacy provider. Naming a provider stops the default one
  // from loading by itself, so both are named.
  const std::string args =
      Join({"-des-cbc -provider legacy -provider default -K ", Hex(key), " -iv ", Hex(iv)});
  std::vector<std::string> texts = kTexts;
  // PKCS#7 adds 1 to 8 bytes, so the empty text becomes one full block of padding and the 8-byte
  // text becomes two blocks.
  texts.push_back("");
  texts.push_back("8 bytes!");
  for (const std::string& text : texts) {
    std::optional<std::string> plain = Enc(true, args, DESUtil::Encrypt(text, key, iv));
    // This tests whether there is a result, not whether it has content, so the empty text passes.
    ASSERT_TRUE(plain);
    EXPECT_EQ(*plain, text);
    std::optional<std::string> cipher = Enc(false, args, text);
    ASSERT_TRUE(cipher);
    EXPECT_EQ(DESUtil::Decrypt(*cipher, key, iv), text);
  }
}

}  // namespace
