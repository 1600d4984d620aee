// Achievements over a small sheet: tier claims on cumulative progress, the badge, the stored state and
// its damaged forms, and the display order.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/security/PrefsStoreAES.h"
#include "data/DataController.h"
#include "data/meta/AchievementInfo.h"
#include "data/meta/ModAchievement.h"
#include "data/meta/RedPointController.h"
#include "engine/Element.h"
#include "engine/Paths.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using game::AchievementInfo;
using game::AchievementType;
using game::ModAchievement;
using KelmPlugin::Security::PrefsStoreAES;
using T = AchievementType;

// Rows: type, target/reward of the three tiers. Type 16 has no name; type 8 has a zero first target.
constexpr const char* kAchievementSheet = R"({"Achievement": {"Values": [
    [1, 10, 1, 50, 2, 100, 3],
    [4, 10, 5, 20, 6, 30, 7],
    [6, 10, 5, 20, 6, 30, 7],
    [7, 10, 5, 20, 6, 30, 7],
    [8, 0, 5, 20, 6, 30, 7],
    [16, 10, 5, 20, 6, 30, 7]]},
  "AchievementContent": {"Values": [[1, "A1", "B1"], [4, "A4", "B4"], [6, "A6", "B6"], [7, "A7", "B7"],
    [8, "A8", "B8"], [16, "A16", "B16"]]},
  "DailyTask": {"Values": []}, "DailyTaskContent": {"Values": []}})";

std::map<std::string, std::string> Assets() {
  return {
      {"levelOrderConfig", R"({"combo_reward": {"Values": []}, "levelOutSide": {"Values": []},
        "restaurant_1": {"Values": []}, "restaurant_2": {"Values": []},
        "restaurant_3": {"Values": []}, "restaurant_4": {"Values": []}})"},
      {"levelUnlockConfig", R"({"restaurant_1": {"Values": []}, "restaurant_2": {"Values": []},
        "restaurant_3": {"Values": []}, "restaurant_4": {"Values": []}})"},
      {"ItemLvPriceValueImgConfig", R"({
        "PriceShow_1": {"Values": []}, "PriceShow_2": {"Values": []},
        "PriceShow_3": {"Values": []}, "PriceShow_4": {"Values": []},
        "NumberContent_1": {"Values": []}, "NumberContent_2": {"Values": []},
        "NumberContent_3": {"Values": []}, "NumberContent_4": {"Values": []},
        "PictureShow_1": {"Values": []}, "PictureShow_2": {"Values": []},
        "PictureShow_3": {"Values": []}, "PictureShow_4": {"Values": []}})"},
      {"DailySignRewardConfig", R"({"Daily": {"Values": []}})"},
      {"AchievementConfig", kAchievementSheet},
  };
}

class ModAchievementTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(dir_.path() / "res/Data");
    for (const auto& [name, text] : Assets())
      std::ofstream(dir_.path() / "res/Data" / (name + ".json")) << text;
    fs::copy_file(eng::Paths::ResourcesDir() / "AESKey.asset", dir_.path() / "res/AESKey.asset");
    eng::Resources::SetRoot(dir_.path() / "res");
    Open();
  }
  void TearDown() override {
    world_.reset();
    eng::Prefs::SetMain(nullptr);
    eng::Resources::SetRoot(eng::Paths::ResourcesDir());
  }
  void Open() {
    prefs_ = std::make_unique<eng::Prefs>(dir_.path() / "prefs.json");
    eng::Prefs::SetMain(prefs_.get());
    ASSERT_TRUE(eng::CreateElement("Data")->AddComponent<game::DataController>()->OnInit());
    mod_ = eng::CreateElement("ModAchievement")->AddComponent<ModAchievement>();
    mod_->Load();
  }
  // Saves as the module controller would at quit, then starts a new run over the same file.
  void Restart() {
    mod_->Save();
    ASSERT_TRUE(prefs_->Flush());
    world_.reset();
    world_ = std::make_unique<test::TestWorld>();
    Open();
  }
  // A lobby badge holder whose achievements badge starts hidden.
  eng::Element* AddBadge() {
    eng::Element* badge = eng::CreateElement("AchievementPoint");
    badge->SetActive(false);
    eng::CreateElement("RedPoint")->AddComponent<game::RedPointController>()->AchievementPoint = badge;
    return badge;
  }
  AchievementInfo& Info(T type) {
    AchievementInfo* info = mod_->GetInfo(type);
    EXPECT_NE(info, nullptr);
    return *info;
  }

  std::unique_ptr<test::TestWorld> world_ = std::make_unique<test::TestWorld>();
  test::TempDir dir_;
  std::unique_ptr<eng::Prefs> prefs_;
  ModAchievement* mod_ = nullptr;
};

TEST_F(ModAchievementTest, TiersAreClaimedOnLifetimeProgress) {
  AchievementInfo& a = Info(T::GetThreeCombos);
  EXPECT_EQ(a.DetailTitle(), "A1");
  EXPECT_EQ(a.Type(), T::GetThreeCombos);
  mod_->AddProgress(T::GetThreeCombos, 60);
  EXPECT_TRUE(a.IsComplete());
  EXPECT_TRUE(mod_->IsClaimable(&a));

  // 60 reaches the second target too: the next tier is claimable at once.
  EXPECT_TRUE(a.Finish());
  EXPECT_EQ(a.Level, 1);
  EXPECT_EQ(a.Targt(), 50);
  EXPECT_EQ(a.Reward(), 2);
  EXPECT_TRUE(mod_->IsClaimable(&a));
  EXPECT_TRUE(a.Finish());
  EXPECT_EQ(a.Level, 2);
  EXPECT_FALSE(mod_->IsClaimable(&a));

  // A claim of a tier not yet reached (a repeated tap) changes nothing.
  EXPECT_FALSE(a.Finish());
  EXPECT_EQ(a.Level, 2);

  mod_->AddProgress(T::GetThreeCombos, 40);
  EXPECT_TRUE(mod_->IsClaimable(&a));
  EXPECT_TRUE(a.Finish());
  EXPECT_EQ(a.Level, 3);
  EXPECT_TRUE(a.IsMaxLevel());
  EXPECT_EQ(a.Targt(), 100);
  EXPECT_EQ(a.Reward(), 3);
  EXPECT_FALSE(mod_->IsClaimable(&a));
  EXPECT_FALSE(a.Finish());
  EXPECT_EQ(a.Level, 3);

  // Finished: progress is no longer counted and the badge stays dark.
  eng::Element* badge = AddBadge();
  test::LogCapture log;
  mod_->AddProgress(T::GetThreeCombos, 500);
  EXPECT_EQ(a.Progress, 100);
  EXPECT_FALSE(badge->activeSelf());
  EXPECT_TRUE(log.Contains("add"));
}

TEST_F(ModAchievementTest, BadgeLightsWhenATierBecomesClaimable) {
  // The zero-target row is claimable from the start.
  EXPECT_TRUE(mod_->ShowRedPoint());
  mod_->RemoveCompleteInfo(&Info(T::UseSuperKitchenware));
  EXPECT_FALSE(mod_->ShowRedPoint());

  // Without a badge holder (a level is being played) progress still counts.
  mod_->AddProgress(T::ServingGuests, 4);
  EXPECT_FALSE(mod_->ShowRedPoint());
  mod_->AddProgress(T::ServingGuests, 6);
  EXPECT_TRUE(mod_->ShowRedPoint());
  mod_->RemoveCompleteInfo(&Info(T::ServingGuests));

  eng::Element* badge = AddBadge();
  mod_->AddProgress(T::Likes, 9);
  EXPECT_FALSE(badge->activeSelf());
  mod_->AddProgress(T::Likes, 1);
  EXPECT_TRUE(badge->activeSelf());
  // Already claimable: further progress does not light it again.
  badge->SetActive(false);
  mod_->AddProgress(T::Likes, 5);
  EXPECT_FALSE(badge->activeSelf());
  EXPECT_TRUE(mod_->ShowRedPoint());
}

TEST_F(ModAchievementTest, TypeWithoutARowOnlyLogs) {
  test::LogCapture log;
  mod_->AddProgress(T::UseMagicCake, 5);
  EXPECT_TRUE(log.Contains("add"));
  EXPECT_EQ(mod_->GetInfo(T::UseMagicCake), nullptr);
  EXPECT_EQ(mod_->AchievementInfos().size(), 6u);
  // A sheet type without a name is kept under its number.
  mod_->AddProgress(static_cast<T>(16), 3);
  EXPECT_EQ(Info(static_cast<T>(16)).Progress, 3);
}

TEST_F(ModAchievementTest, StateSurvivesARestartUnderTheTypeNames) {
  mod_->AddProgress(T::GetThreeCombos, 60);
  ASSERT_TRUE(Info(T::GetThreeCombos).Finish());
  mod_->AddProgress(T::Likes, 30);
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(Info(T::Likes).Finish());
  mod_->AddProgress(static_cast<T>(16), 2);
  Restart();

  EXPECT_EQ(PrefsStoreAES::GetString(ModAchievement::kSaveKey),
            R"({"GetThreeCombos":{"Progress":60,"Level":1},"ServingGuests":{"Progress":0,"Level":0},)"
            R"("Likes":{"Progress":30,"Level":3},"GiveDishes":{"Progress":0,"Level":0},)"
            R"("UseSuperKitchenware":{"Progress":0,"Level":0},"16":{"Progress":2,"Level":0}})");
  EXPECT_EQ(Info(T::GetThreeCombos).Level, 1);
  EXPECT_EQ(Info(T::GetThreeCombos).Progress, 60);
  // The claimable set is rebuilt: 60 reaches tier 2's 50; a finished one is never claimable.
  EXPECT_TRUE(mod_->IsClaimable(&Info(T::GetThreeCombos)));
  EXPECT_FALSE(mod_->IsClaimable(&Info(T::Likes)));

  // A second load rebuilds rather than adding to what is there.
  mod_->Load();
  EXPECT_EQ(mod_->AchievementInfos().size(), 6u);
  EXPECT_TRUE(mod_->IsClaimable(&Info(T::GetThreeCombos)));
  EXPECT_TRUE(Info(T::GetThreeCombos).Finish());
  EXPECT_FALSE(mod_->IsClaimable(&Info(T::GetThreeCombos)));
}

TEST_F(ModAchievementTest, DamagedStateStartsOverWithoutACrash) {
  struct Case {
    const char* stored;
    int level, progress;
  };
  for (const Case c : {Case{"not json {", 0, 0},
                       {"[1, 2]", 0, 0},
                       {R"({"GetThreeCombos": 5})", 0, 0},
                       {R"({"GetThreeCombos": {"Progress": "many", "Level": true}})", 0, 0},
                       {R"({"GetThreeCombos": {"Progress": 7, "Level": -4}})", 0, 7},
                       {R"({"GetThreeCombos": {"Progress": 7, "Level": 99}})", 3, 7},
                       {R"({"GetThreeCombos": {"Progress": 5000000000}})", 0, INT_MAX},
                       {R"({"GetThreeCombos": {"Progress": 12, "Level": 1}})", 1, 12}}) {
    PrefsStoreAES::SetString(ModAchievement::kSaveKey, c.stored);
    mod_->Load();
    ASSERT_EQ(mod_->AchievementInfos().size(), 6u) << c.stored;
    EXPECT_EQ(Info(T::GetThreeCombos).Level, c.level) << c.stored;
    EXPECT_EQ(Info(T::GetThreeCombos).Progress, c.progress) << c.stored;
  }
  // Lifetime progress saturates rather than wrapping negative.
  mod_->AddProgress(T::GiveDishes, INT_MAX);
  mod_->AddProgress(T::GiveDishes, 1);
  EXPECT_EQ(Info(T::GiveDishes).Progress, INT_MAX);
}

TEST_F(ModAchievementTest, ListPutsStartedFirstAndFinishedLast) {
  mod_->AddProgress(T::ServingGuests, 2);  // 0.2
  mod_->AddProgress(T::Likes, 5);          // 0.5
  mod_->AddProgress(T::GetThreeCombos, 100);
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(Info(T::GetThreeCombos).Finish());
  // The zero-target row reads as reached (rate 1), never as NaN.
  EXPECT_EQ(Info(T::UseSuperKitchenware).ProgressRate(), 1.f);
  EXPECT_EQ(Info(T::GiveDishes).ProgressRate(), 0.f);

  std::vector<T> order;
  for (const AchievementInfo* info : mod_->AchievementInfos()) order.push_back(info->Type());
  // Equal rates (GiveDishes, 16 at 0) keep the sheet order.
  EXPECT_EQ(order, (std::vector<T>{T::UseSuperKitchenware, T::Likes, T::ServingGuests, T::GiveDishes,
                                   static_cast<T>(16), T::GetThreeCombos}));
}

TEST(ModAchievementShippedTest, EverySheetRowIsANamedType) {
  test::TestWorld world;
  test::TempDir dir;
  eng::Prefs prefs(dir.path() / "prefs.json");
  eng::Prefs::SetMain(&prefs);
  ASSERT_TRUE(eng::CreateElement("Data")->AddComponent<game::DataController>()->OnInit());
  auto* mod = eng::CreateElement("ModAchievement")->AddComponent<ModAchievement>();
  mod->Load();
  EXPECT_EQ(mod->AchievementInfos().size(), 15u);
  for (int t = 1; t <= 15; ++t) {
    const AchievementInfo* info = mod->GetInfo(static_cast<T>(t));
    ASSERT_NE(info, nullptr) << t;
    EXPECT_EQ(info->Level, 0);
    EXPECT_GT(info->Targt(), 0) << t;
  }
  eng::Prefs::SetMain(nullptr);
}

}  // namespace
