// Shared helpers: big-number and percent formatting, text to ints, JSON kept in the encrypted store.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "core/security/PrefsStoreAES.h"
#include "core/util/Utils.h"
#include "engine/Paths.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "support/TestSupport.h"

namespace {

using game::Utils;
namespace J = KelmPlugin::Data::Json;

// The letter counts groups of three digits: a for thousands, b for millions, and f for eighteen
// digits cut off. The two decimals are cut, not rounded, so 12345 gives 12.34a and 999999 stays at
// 999.99a instead of becoming 1000.00a.
TEST(UtilsFormat, FormatBigInt) {
  const std::pair<const char*, const char*> cases[] = {
      {"0", "0"},           {"999", "999"},          {"1000", "1.00a"},
      {"12345", "12.34a"},  {"123456", "123.45a"},   {"999999", "999.99a"},
      {"1234567", "1.23b"}, {"1000000000", "1.00c"}, {"98765432109876543210", "98.76f"},
  };
  for (const auto& [in, want] : cases) EXPECT_EQ(Utils::FormatBigInt(mpz_class(in)), want) << in;
  EXPECT_EQ(Utils::FormatBigInt(Utils::ToBigInt(12345.99)), "12.34a");
  // Fractions are dropped towards zero; rounding down would give -8.
  EXPECT_EQ(Utils::ToBigInt(-7.9), -7);
}

// 0.125 and 0.375 are exact in binary, so 12.5 and 37.5 are true ties and go to the even
// neighbours 12 and 38. The float call must agree with the double one.
TEST(UtilsFormat, ToPercentRoundsHalfToEven) {
  const std::pair<double, int> cases[] = {{0.125, 12}, {0.375, 38}, {0.5, 50},
                                          {0.333, 33}, {1.0, 100},  {0.0, 0}};
  for (const auto& [in, want] : cases) {
    EXPECT_EQ(Utils::ToPercent(in), want) << in;
    EXPECT_EQ(Utils::ToPercent(static_cast<float>(in)), want) << in;
  }
}

TEST(UtilsFormat, LettersAndIntLists) {
  EXPECT_EQ(Utils::GetA_Z(1), 'a');
  EXPECT_EQ(Utils::GetA_Z(26), 'z');
  EXPECT_EQ(Utils::Str2IntArr("3,1,2"), (std::vector<int>{3, 1, 2}));
  EXPECT_EQ(Utils::Str2IntArr("-4"), (std::vector<int>{-4}));
  // One bad part refuses the whole text. A number too large for an int raises the same exception
  // type as malformed text.
  for (const char* bad : {"", "1,,2", "1,x", "1,", "99999999999"})
    EXPECT_THROW(Utils::Str2IntArr(bad), std::invalid_argument) << bad;
}

class UtilsJsonTest : public ::testing::Test {
 protected:
  // The key file has to lie under the resource root before the encrypted store is first used.
  void SetUp() override {
    std::filesystem::create_directories(dir_.path() / "res");
    std::ofstream(dir_.path() / "res/AESKey.asset")
        << R"({"key": "throwaway-key-24-bytes!!", "iv": "throwaway-iv-16b"})";
    eng::Resources::SetRoot(dir_.path() / "res");
    prefs_ = std::make_unique<eng::Prefs>(dir_.path() / "prefs.json");
    eng::Prefs::SetMain(prefs_.get());
  }
  void TearDown() override {
    eng::Prefs::SetMain(nullptr);
    // The root is static, and the folder it points to goes away with the fixture.
    eng::Resources::SetRoot(eng::Paths::ResourcesDir());
  }
  test::TempDir dir_;
  std::unique_ptr<eng::Prefs> prefs_;
};

TEST_F(UtilsJsonTest, SaveAndGetJson) {
  // A key that was not saved reads as an empty object, not as null.
  auto fresh = Utils::GetJson("ModSign");
  ASSERT_TRUE(fresh->IsObject());
  EXPECT_EQ(fresh->Count(), 0);

  auto value = J::JToken::Parse(R"({"0": 1, "tasks": [3, "x"], "名": "签到"})");
  Utils::SaveJson("ModSign", value);
  // Comparing the texts also covers the order of the keys and the non-ASCII characters.
  EXPECT_EQ(Utils::GetJson("ModSign")->ToString(), value->ToString());
}

TEST_F(UtilsJsonTest, DamagedEntryReadsAsEmptyObjectAndIsLogged) {
  // Written through the store itself, so it decrypts properly and the failure comes from parsing
  // the JSON.
  KelmPlugin::Security::PrefsStoreAES::SetString("ModPig", "{\"broken\": ");
  test::LogCapture logs;
  auto t = Utils::GetJson("ModPig");
  ASSERT_TRUE(t->IsObject());
  EXPECT_EQ(t->Count(), 0);
  EXPECT_TRUE(logs.Contains("ModPig"));
}

TEST_F(UtilsJsonTest, LocalJsonFromResources) {
  std::ofstream(dir_.path() / "res/levels.json") << R"({"a": [1, 2]})";
  eng::Resources::SetRoot(dir_.path() / "res");
  EXPECT_EQ((*Utils::GetLocalJson("levels"))["a"]->Count(), 2);
  test::LogCapture logs;
  // A missing resource gives a null result, unlike GetJson with its empty object, so callers have
  // to check it.
  EXPECT_FALSE(Utils::GetLocalJson("absent"));
}

}  // namespace
