// The tuning asset: shipped values over a fresh object's, one shared object, a missing asset.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/util/Config.h"
#include "engine/Paths.h"
#include "engine/Resources.h"
#include "support/TestSupport.h"

namespace {

using game::Config;

class ConfigTest : public ::testing::Test {
 protected:
  // The resource root is global, so it is put back for tests that read the shipped files
  // afterwards.
  void TearDown() override { eng::Resources::SetRoot(eng::Paths::ResourcesDir()); }
  test::TempDir dir_;
};

TEST_F(ConfigTest, AssetValuesOverFreshDefaults) {
  // The stream is a temporary that closes at the end of this statement, so the file is complete
  // before Ins() reads it.
  std::ofstream(dir_.path() / "config.json") << R"({"totalLevelNum": 120, "CustomerPatience": 42.5})";
  eng::Resources::SetRoot(dir_.path());
  const Config* c = Config::Ins();
  EXPECT_EQ(c->totalLevelNum, 120);
  EXPECT_FLOAT_EQ(c->CustomerPatience, 42.5f);
  EXPECT_EQ(c->PigBankTime, 172800);  // not in the asset: the fresh object's value
  EXPECT_FLOAT_EQ(c->CustomerComeInTime, 4.0f);
  EXPECT_EQ(Config::Ins(), c);
}

TEST_F(ConfigTest, MissingAssetIsLoggedAndAnsweredWithDefaults) {
  eng::Resources::SetRoot(dir_.path());
  test::LogCapture logs;
  // 160 is the fresh object's value, while the assets used in the other tests say 120, so the two
  // sources can be told apart.
  EXPECT_EQ(Config::Ins()->totalLevelNum, 160);
  EXPECT_TRUE(logs.Contains("config"));
}

TEST(ConfigShipped, ShippedAssetLoads) {
  eng::Resources::SetRoot(eng::Paths::ResourcesDir());
  const Config* c = Config::Ins();
  EXPECT_EQ(c->totalLevelNum, 120);
  EXPECT_LT(c->pigBankMinNum, c->pigBankMaxNum);
}

}  // namespace
