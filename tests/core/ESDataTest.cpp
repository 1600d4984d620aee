// Observable values and the save-backed values on the encrypted preferences store.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/security/MD5Util.h"
#include "core/security/PrefsStoreAES.h"
#include "core/values/ESBool.h"
#include "core/values/ESDouble.h"
#include "core/values/ESFloat.h"
#include "core/values/ESInt.h"
#include "core/values/ESLong.h"
#include "core/values/EventData.h"
#include "engine/Paths.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using Store = KelmPlugin::Security::PrefsStoreAES;

// Covers observable values on their own and the save-backed values built on them. A saved value
// goes through the store, which enciphers it and files it under the MD5 of its name in the
// engine's preferences. The fixture gives each test a temporary folder with a key file and a
// preferences file, and makes that preferences object the main one. Calling OpenPrefs again after
// a flush plays the part of a restart.
class ESDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(dir_.path() / "res");
    // The key file has to be in place before the store first needs it. Both texts are 16
    // characters long, the size of an AES-128 key and of an AES block.
    std::ofstream(dir_.path() / "res/AESKey.asset")
        << R"({"key": "esdata-testkey16", "iv": "esdata-test-iv16"})";
    eng::Resources::SetRoot(dir_.path() / "res");
    OpenPrefs();
  }
  // The preferences are closed while their folder still exists, since dir_ is destroyed only after
  // this. The resource root is shared by the whole process and must not go on pointing into that
  // folder.
  void TearDown() override {
    prefs_.reset();
    eng::Resources::SetRoot(eng::Paths::ResourcesDir());
  }
  // The old object is destroyed before the new one opens the same file, so the two never overlap.
  // The engine is handed a plain pointer, and prefs_ remains the owner.
  void OpenPrefs() {
    prefs_.reset();
    prefs_ = std::make_unique<eng::Prefs>(dir_.path() / "prefs.json");
    eng::Prefs::SetMain(prefs_.get());
  }

  test::TestWorld world_;
  test::TempDir dir_;
  std::unique_ptr<eng::Prefs> prefs_;
};

TEST(EventDataTest, EveryAssignmentReportsOldAndNew) {
  game::EventData<std::string> name("chef");
  std::vector<std::pair<std::string, std::string>> seen;
  name.OnValueChange = [&](const std::string& o, const std::string& n) { seen.emplace_back(o, n); };
  name.SetValue("baker");
  // Assigning an equal value is still reported, with the same text as old and new; listeners that
  // care only about real changes have to compare the two.
  name.SetValue("baker");
  EXPECT_EQ(name.Value(), "baker");
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], std::make_pair(std::string("chef"), std::string("baker")));
  EXPECT_EQ(seen[1], std::make_pair(std::string("baker"), std::string("baker")));

  game::EventData<int> silent;
  silent.SetValue(3);  // no listener: nothing to call
  EXPECT_EQ(silent.Value(), 3);
}

TEST_F(ESDataTest, NewKeyGetsTheDefaultWrittenOnlyWhenAutoSaving) {
  // The third argument turns automatic saving on, which writes the default during construction.
  // The fallback of -1 in the read below tells a stored 5 from a missing entry.
  game::ESInt stamina("stamina", 5, true);
  EXPECT_EQ(stamina.Value(), 5);
  EXPECT_EQ(stamina.Name(), "stamina");
  EXPECT_TRUE(Store::hasKey("stamina"));
  EXPECT_EQ(Store::GetInt("stamina", -1), 5);

  game::ESInt coins("coins", 100, false);
  EXPECT_EQ(coins.Value(), 100);
  EXPECT_FALSE(Store::hasKey("coins"));
  // Without automatic saving, neither construction nor assignment reaches the store; only Save()
  // does.
  coins.SetValue(150);
  EXPECT_FALSE(Store::hasKey("coins"));
  coins.Save();
  EXPECT_EQ(Store::GetInt("coins", -1), 150);
}

TEST_F(ESDataTest, ExistingKeyIsLoadedAndNotRewritten) {
  // The spaces show two things: parsing ignores them, and the entry keeps its exact text, so
  // loading did not write a plain 42 back.
  Store::SetString("diamonds", " 42 ");
  int calls = 0;
  game::ESInt diamonds("diamonds", 7, true);
  // Attached after the constructor has loaded the entry, so the counter sees only calls caused by
  // reading the value.
  diamonds.OnValueChange = [&](const int&, const int&) { ++calls; };
  EXPECT_EQ(diamonds.Value(), 42);
  EXPECT_EQ(Store::GetString("diamonds"), " 42 ");
  EXPECT_EQ(calls, 0);
}

TEST_F(ESDataTest, AssignmentNotifiesAndSavesEvenWhenUnchanged) {
  game::ESInt coins("coins", 10, true);
  std::vector<std::pair<int, int>> seen;
  coins.OnValueChange = [&](const int& o, const int& n) { seen.emplace_back(o, n); };
  coins.SetValue(25);
  EXPECT_EQ(Store::GetInt("coins"), 25);
  // The value still holds 25 while the store now says 99. Assigning 25 again has to bring the
  // store back, which an early return for equal values would prevent.
  Store::SetInt("coins", 99);  // someone else wrote the entry
  coins.SetValue(25);
  EXPECT_EQ(Store::GetInt("coins"), 25);
  EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{10, 25}, {25, 25}}));
}

TEST_F(ESDataTest, EveryTypeSurvivesARestart) {
  {
    game::ESInt level("CurrentLevel", 10101, true);
    game::ESBool music("musicOn", true, true);
    game::ESLong stamp("signTime", 0, true);
    game::ESFloat volume("volume", 1.f, true);
    game::ESDouble ratio("ratio", 0, true);
    level.SetValue(20305);
    music.SetValue(false);
    stamp.SetValue(1700000000000LL);
    volume.SetValue(0.35f);
    ratio.SetValue(2.0 / 3.0);
  }
  // The restart below reads the file, so the assignments have to be on disk first.
  ASSERT_TRUE(prefs_->Flush());
  OpenPrefs();
  // Other defaults: a loaded value wins.
  EXPECT_EQ(game::ESInt("CurrentLevel", 1, true).Value(), 20305);
  EXPECT_EQ(game::ESBool("musicOn", true, true).Value(), false);
  EXPECT_EQ(game::ESLong("signTime", 1, true).Value(), 1700000000000LL);
  // The float is compared exactly, so its stored text needs enough digits to give back the very
  // same 0.35f.
  EXPECT_EQ(game::ESFloat("volume", 1.f, true).Value(), 0.35f);
  EXPECT_DOUBLE_EQ(game::ESDouble("ratio", 1, true).Value(), 2.0 / 3.0);
}

TEST_F(ESDataTest, DamagedEntryLoadsAsZeroWithoutStoppingTheBoot) {
  // Written straight into the preferences under the hashed name, past the encryption. The asterisk
  // is not a base64 character, so the entry cannot be decoded.
  prefs_->SetString(KelmPlugin::Security::MD5Util::GetMD5("stamina"), "not*base64");
  test::LogCapture log;
  game::ESInt stamina("stamina", 5, true);
  // The result is 0 and not 5, because the key exists and the constructor's default is meant for
  // new keys only.
  EXPECT_EQ(stamina.Value(), 0);  // the store's default for an unreadable entry
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains("\"stamina\""));
  EXPECT_EQ(prefs_->GetString(KelmPlugin::Security::MD5Util::GetMD5("stamina")), "not*base64");
  // Loading left the damaged text in place; the next automatic save is what replaces it.
  stamina.SetValue(4);
  EXPECT_EQ(Store::GetInt("stamina"), 4);
}

TEST_F(ESDataTest, UnparsableEntryLoadsAsTheTypesZero) {
  // Unreadable text gives the type's zero and not the constructor's default: "maybe" loads as
  // false although the default is true.
  Store::SetString("flag", "maybe");
  Store::SetString("count", "");
  EXPECT_EQ(game::ESBool("flag", true, true).Value(), false);
  // The enciphered empty text exists, so it is loaded (as 0), not replaced by the default.
  EXPECT_EQ(game::ESInt("count", 8, true).Value(), 0);
}

}  // namespace
