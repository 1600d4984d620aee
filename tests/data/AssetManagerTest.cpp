// The station-timer picture holder: read from its resource, rebuilt when the folder changes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "data/AssetManager.h"
#include "engine/Paths.h"
#include "engine/Resources.h"
#include "support/TestSupport.h"

namespace {

// Writes Asset/AssetManager.json into a temporary folder, makes that folder the resource root and
// asks for the picture holder. The root is static, so TearDown puts the usual one back for later
// tests.
class AssetManagerTest : public ::testing::Test {
 protected:
  void TearDown() override { eng::Resources::SetRoot(eng::Paths::ResourcesDir()); }
  void Write(const test::TempDir& dir, const char* json) {
    std::filesystem::create_directories(dir.path() / "Asset");
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before the root changes.
    std::ofstream(dir.path() / "Asset/AssetManager.json") << json;
    eng::Resources::SetRoot(dir.path());
  }
};

TEST_F(AssetManagerTest, ReadsPathsAndFollowsAReloadedFolder) {
  test::TempDir a, b;
  Write(a, R"({"cookingTimerImg": "Timer/Cooking", "cookFinishTimerImg": "Timer/Done"})");
  auto* first = game::AssetManager::GetUiAssetManager();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->cookingTimerImgPath, "Timer/Cooking");
  // A second request returns the same object while the root stays the same.
  EXPECT_EQ(game::AssetManager::GetUiAssetManager(), first);
  EXPECT_EQ(first->cookingTimerImg(), nullptr);  // no such picture: nothing, not a crash

  // Changing the root discards the cached holder, so it is fetched again here and the earlier
  // pointer is not used any more.
  Write(b, R"({"cookingTimerImg": "Timer/Other"})");
  EXPECT_EQ(game::AssetManager::GetUiAssetManager()->cookingTimerImgPath, "Timer/Other");
}

TEST_F(AssetManagerTest, MissingOrDamagedResourceIsLogged) {
  test::TempDir dir;
  eng::Resources::SetRoot(dir.path());
  test::LogCapture logs;
  EXPECT_EQ(game::AssetManager::GetUiAssetManager(), nullptr);
  Write(dir, "{ nope");
  EXPECT_EQ(game::AssetManager::GetUiAssetManager(), nullptr);
  // One error for each failed request: first no file, then text that is not JSON.
  EXPECT_EQ(logs.Count(eng::LogLevel::Error), 2);
}

}  // namespace
