// The encrypted preferences store on the engine's plain store: stored form, text forms of the types,
// defaults, damaged entries and a restart from disk.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <locale>
#include <memory>
#include <string>

#include "core/security/AESUtil.h"
#include "core/security/CipherSetupException.h"
#include "core/security/FormatException.h"
#include "core/security/MD5Util.h"
#include "core/security/PrefsStoreAES.h"
#include "engine/Paths.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using KelmPlugin::Security::AESUtil;
using KelmPlugin::Security::MD5Util;
using Store = KelmPlugin::Security::PrefsStoreAES;

// Sized for the cipher: 24 bytes is one of the three key lengths AES accepts, and an IV has to be
// 16 bytes.
constexpr const char* kKey = "throwaway-key-24-bytes!!";
constexpr const char* kIv = "throwaway-iv-16b";

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string, so a test that looks for absent text must first make sure the file was written.
std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The store's functions are static and work on shared state: the main Prefs object and the key
// asset under the resource root. The fixture supplies both from a temporary folder and puts the
// resource root back afterwards.
class PrefsStoreAESTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(dir_.path() / "res");
    // The stream is a temporary, so the file is closed and complete before the resource root is
    // pointed at it.
    std::ofstream(dir_.path() / "res/AESKey.asset")
        << R"({"key": ")" << kKey << R"(", "iv": ")" << kIv << R"("})";
    eng::Resources::SetRoot(dir_.path() / "res");
    OpenPrefs();
  }
  void TearDown() override {
    prefs_.reset();
    eng::Resources::SetRoot(eng::Paths::ResourcesDir());
  }
  // Also serves as a restart. The old object is released first, so that two stores are not open on
  // the same file, and the new one must then be made the main store, because that is where the
  // encrypted store looks.
  void OpenPrefs() {
    prefs_.reset();
    prefs_ = std::make_unique<eng::Prefs>(PrefsFile());
    eng::Prefs::SetMain(prefs_.get());
  }
  fs::path PrefsFile() const { return dir_.path() / "prefs.json"; }
  // What the engine's store holds under the digest of `key`.
  std::string Raw(const std::string& key) const { return prefs_->GetString(MD5Util::GetMD5(key), "<none>"); }

  test::TestWorld world_;
  test::TempDir dir_;
  std::unique_ptr<eng::Prefs> prefs_;
};

TEST_F(PrefsStoreAESTest, NamesAreDigestsAndValuesAesText) {
  Store::SetString("coins", "1200");
  EXPECT_TRUE(prefs_->HasKey(MD5Util::GetMD5("coins")));
  EXPECT_EQ(MD5Util::GetMD5("coins").size(), 32u);
  EXPECT_FALSE(prefs_->HasKey("coins"));
  // The same text, key and IV give the same ciphertext, so the entry can be compared with a direct
  // call to the cipher.
  EXPECT_EQ(Raw("coins"), AESUtil::Encrypt("1200", kKey, kIv));
  EXPECT_EQ(Store::GetString("coins", "0"), "1200");
  EXPECT_TRUE(Store::hasKey("coins"));
  // The digest is taken over the name as written, so names that differ in case are different
  // entries.
  EXPECT_FALSE(Store::hasKey("Coins"));

  Store::SetString("playerName", "大厨");
  // This has to be an ASSERT: without a written file, the searches below would find nothing and
  // pass for the wrong reason.
  ASSERT_TRUE(prefs_->Flush());
  const std::string onDisk = ReadAll(PrefsFile());
  for (const char* hidden : {"coins", "1200", "playerName", "大厨"})
    EXPECT_EQ(onDisk.find(hidden), std::string::npos) << hidden;
}

TEST_F(PrefsStoreAESTest, EmptyTextReadsAsTheDefaultButExists) {
  Store::SetString("note", "");
  EXPECT_TRUE(Store::hasKey("note"));
  EXPECT_EQ(Store::GetString("note", "d"), "d");
  EXPECT_EQ(Store::GetInt("note", 9), 9);
  EXPECT_FALSE(Store::hasKey("never"));
  EXPECT_EQ(Store::GetString("never", "d"), "d");
}

TEST_F(PrefsStoreAESTest, TextFormsWritten) {
  Store::SetBool("flag", true);
  EXPECT_EQ(Store::GetString("flag"), "True");
  EXPECT_TRUE(Store::GetBool("flag", false));
  // A stored "True" is not read as the number 1. It is not a number, so the caller's default comes
  // back.
  EXPECT_EQ(Store::GetInt("flag", 7), 7);
  Store::SetBool("flag", false);
  EXPECT_EQ(Store::GetString("flag"), "False");
  EXPECT_FALSE(Store::GetBool("flag", true));

  // The smallest int is written as a subtraction because 2147483648 does not fit in an int before
  // the minus sign is applied.
  Store::SetInt("i", -2147483647 - 1);
  EXPECT_EQ(Store::GetString("i"), "-2147483648");
  Store::SetLong("l", std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(Store::GetString("l"), "9223372036854775807");
  EXPECT_EQ(Store::GetLong("l"), std::numeric_limits<std::int64_t>::max());
  // The text is the shortest that reads back as the same float. Widening the value to double first
  // would give a longer text, starting 0.100000001.
  Store::SetFloat("f", 0.1f);
  EXPECT_EQ(Store::GetString("f"), "0.1");
  Store::SetDouble("d", 0.1);
  EXPECT_EQ(Store::GetString("d"), "0.1");
  Store::SetDouble("d", -2.5e20);
  EXPECT_EQ(Store::GetString("d"), "-2.5e+20");
  EXPECT_EQ(Store::GetDouble("d"), -2.5e20);
}

TEST_F(PrefsStoreAESTest, NumbersReadBackExactly) {
  // Stored numbers must survive a save and load unchanged, so they are written in full.
  for (double d : {0.12345678901234567, 0.1 + 0.2, 1234567.0, -1e-300}) {
    // The sum 0.1 + 0.2 shows why full precision matters: it is 0.30000000000000004, and cutting
    // it to 15 digits would give 0.3, a different double.
    Store::SetDouble("d", d);
    EXPECT_EQ(Store::GetDouble("d"), d);
  }
  for (float f : {1.23456789f, 1.0000001f, 3.4e38f}) {
    Store::SetFloat("f", f);
    EXPECT_EQ(Store::GetFloat("f"), f);
  }
  Store::SetFloat("f", 1.5f);
  EXPECT_EQ(Store::GetString("f"), "1.5");  // still the shortest form
}

TEST_F(PrefsStoreAESTest, TextsAcceptedWhenReading) {
  // One row per text, read through five getters. A -1 in a number column means the text was
  // refused and the default of -1 came back. "2147483648" is one more than an int can hold, so
  // GetInt refuses it while GetLong and GetDouble accept it.
  const struct {
    const char* text;
    int asInt;  // -1: the default
    std::int64_t asLong;
    double asDouble;
    int asBool;  // -1: the default
  } cases[] = {
      {"42", 42, 42, 42, -1},
      {" \t42\r\n", 42, 42, 42, -1},
      {"+7", 7, 7, 7, -1},
      {"-0", 0, 0, -0.0, -1},
      {"2147483648", -1, 2147483648LL, 2147483648.0, -1},
      {"4.5", -1, -1, 4.5, -1},
      {"1e3", -1, -1, 1000, -1},
      {"-.5", -1, -1, -0.5, -1},
      {"1,5", -1, -1, -1, -1},
      {"0x10", -1, -1, -1, -1},
      {"+-1", -1, -1, -1, -1},
      {"12abc", -1, -1, -1, -1},
      {"True", -1, -1, -1, 1},
      {"  fAlSe ", -1, -1, -1, 0},
      {"yes", -1, -1, -1, -1},
      {"1", 1, 1, 1, -1},
  };
  for (const auto& c : cases) {
    Store::SetString("v", c.text);
    EXPECT_EQ(Store::GetInt("v", -1), c.asInt) << c.text;
    EXPECT_EQ(Store::GetLong("v", -1), c.asLong) << c.text;
    EXPECT_EQ(Store::GetDouble("v", -1), c.asDouble) << c.text;
    EXPECT_EQ(Store::GetFloat("v", -1), static_cast<float>(c.asDouble)) << c.text;
    // Asking twice with opposite defaults separates a stored value from a refused one. For "yes"
    // the answer follows the default, false and then true. For "  fAlSe " it is false both times.
    EXPECT_EQ(Store::GetBool("v", false), c.asBool == 1) << c.text;
    EXPECT_EQ(Store::GetBool("v", true), c.asBool != 0) << c.text;
  }
}

// A decimal comma in the program's locale must not change what is stored or read.
struct CommaDecimal : std::numpunct<char> {
  // Under this facet a stream would write 1234.5 as "1.234,5", so code that depends on the global
  // locale shows up in the test.
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  std::string do_grouping() const override { return "\3"; }
};

TEST_F(PrefsStoreAESTest, NumberTextIgnoresTheLocale) {
  // The new locale owns the facet and deletes it, so the bare new needs no matching delete.
  std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
  Store::SetDouble("speed", 1234.5);
  Store::SetFloat("volume", 0.75f);
  const std::string speed = Store::GetString("speed"), volume = Store::GetString("volume");
  const double back = Store::GetDouble("speed");
  // The results are held in local variables and the old locale is put back before the checks, so
  // the comma locale does not reach the test framework's own output.
  std::locale::global(previous);
  EXPECT_EQ(speed, "1234.5");
  EXPECT_EQ(volume, "0.75");
  EXPECT_EQ(back, 1234.5);
}

TEST_F(PrefsStoreAESTest, UnwrittenKeysNeverTouchTheCipher) {
  // With this root the key asset cannot be found. A getter for a missing entry must return its
  // default before it asks for the key.
  eng::Resources::SetRoot(dir_.path() / "no-assets-here");
  EXPECT_EQ(Store::GetLong("never", 42), 42);
  EXPECT_EQ(Store::GetBool("never", true), true);
  EXPECT_EQ(Store::GetString("never", "d"), "d");
  EXPECT_FALSE(Store::hasKey("never"));
  // Everything that enciphers or deciphers needs the key asset, and its absence is never a default.
  EXPECT_THROW(Store::SetInt("never", 1), KelmPlugin::Security::CipherSetupException);
  // The entry is enciphered with an explicit key, so it can be written without the asset. Reading
  // it back does need the asset.
  prefs_->SetString(MD5Util::GetMD5("written"), AESUtil::Encrypt("5", kKey, kIv));
  EXPECT_THROW(Store::GetInt("written", 0), KelmPlugin::Security::CipherSetupException);
}

TEST_F(PrefsStoreAESTest, DamagedEntriesGiveTheDefaultAndOneLogLine) {
  // The first text has characters outside the Base64 alphabet. The second is sound Base64 but
  // decodes to 6 bytes, and AES needs a multiple of 16.
  const struct {
    const char* stored;
    bool format;  // not Base64 at all, or else not whole blocks
  } cases[] = {{"@@definitely-not-base64@@", true}, {"Zm9vYmFy", false}};
  for (const auto& c : cases) {
    prefs_->SetString(MD5Util::GetMD5("coins"), c.stored);
    // Created inside the loop, so the count covers this case alone, and checked before the later
    // getters run.
    test::LogCapture log;
    EXPECT_EQ(Store::GetInt("coins", 5), 5) << c.stored;
    ASSERT_EQ(log.Count(eng::LogLevel::Error), 1) << c.stored;
    EXPECT_TRUE(log.Contains("\"coins\"")) << c.stored;
    // The log line may name the entry, but it must not repeat what was stored.
    EXPECT_FALSE(log.Contains(c.stored)) << c.stored;
    EXPECT_EQ(Store::GetDouble("coins", 2.5), 2.5);
    EXPECT_EQ(Store::GetBool("coins", true), true);
    EXPECT_EQ(Store::GetLong("coins", 3), 3);
    EXPECT_EQ(Store::GetFloat("coins", 1.5f), 1.5f);
    EXPECT_TRUE(Store::hasKey("coins"));
    EXPECT_EQ(Raw("coins"), c.stored);  // left as found
    // Direct callers still learn about it.
    if (c.format)
      EXPECT_THROW(Store::GetString("coins"), KelmPlugin::Security::FormatException);
    else
      EXPECT_THROW(Store::GetString("coins"), KelmPlugin::Security::CryptographicException);
  }
}

TEST_F(PrefsStoreAESTest, EntryOfAnotherKeyReadsAsTheDefault) {
  // Zero padding carries nothing to verify, so a wrong key deciphers without an error. The result
  // is text that does not parse as a number, which is why the default comes back and nothing is
  // logged.
  prefs_->SetString(MD5Util::GetMD5("stamina"), AESUtil::Encrypt("5", "another-key-16-b", kIv));
  test::LogCapture log;
  EXPECT_EQ(Store::GetInt("stamina", 3), 3);
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);
}

TEST_F(PrefsStoreAESTest, ValuesSurviveARestartOfTheStore) {
  Store::SetString("language", "zh-Hans");
  Store::SetInt("coins", 1200);
  Store::SetLong("startTime", 1700000000123LL);
  Store::SetDouble("ratio", 0.3333333333);
  Store::SetBool("removeAds", true);
  Store::SetString("", "empty key works too");
  ASSERT_TRUE(prefs_->Flush());
  // From here on the values come from the file, because the object that accepted them is gone.
  OpenPrefs();
  EXPECT_EQ(Store::GetString("language"), "zh-Hans");
  EXPECT_EQ(Store::GetInt("coins"), 1200);
  EXPECT_EQ(Store::GetLong("startTime"), 1700000000123LL);
  EXPECT_EQ(Store::GetDouble("ratio"), 0.3333333333);
  EXPECT_TRUE(Store::GetBool("removeAds"));
  EXPECT_EQ(Store::GetString(""), "empty key works too");
}

}  // namespace
