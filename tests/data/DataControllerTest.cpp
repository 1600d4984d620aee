// The configuration sheets over a small hand-made set of assets: readers, load failures and the
// fallbacks of every lookup.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "data/DataController.h"
#include "engine/Element.h"
#include "engine/Paths.h"
#include "engine/PlayerPrefs.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using game::DataController;

// Valid sheets for restaurant 1 and empty ones elsewhere, unless a test replaces a file.
std::map<std::string, std::string> BaseAssets() {
  // The tests below expect these exact numbers, so a changed row needs its expectations changed
  // too. The gaps matter as well: combo_reward has no row for restaurant 2, NumberContent_1 skips
  // level 3, and the last row of PriceShow_1 holds only its key. The lookups' fallbacks are tested
  // on them.
  return {
      {"levelOrderConfig", R"({
  "combo_reward": {"Values": [[1, 5, 10, 20], [3, 7, 14, 28]]},
  "levelOutSide": {"Values": [
    [10101, 1, 1, 0, 0, 5, 0, 3, 0],
    [10102, 1, 2, 1, 5, 0, 8, 6, 1],
    [10201, 2, 1, 0, 0, 0, 0, 5, 0]]},
  "restaurant_1": {"Values": [
    [10101, 0, 2, 1, 2, "1,5", "1,1", "2,2", 0],
    [10102, 90, 3, "", "", "", 1]]},
  "restaurant_2": {"Values": [[20101, 0, 4, 1, 1, 1, "", "", "", 1]]},
  "restaurant_3": {"Values": []},
  "restaurant_4": {"Values": []}
})"},
      {"levelUnlockConfig", R"({
  "restaurant_1": {"Values": [[10101, 1, 0, 0], [10301, 1, 1, 0], [10601, 1, 1, 1]]},
  "restaurant_2": {"Values": [[20101, 2, 2]]},
  "restaurant_3": {"Values": [[30101, 3]]},
  "restaurant_4": {"Values": [[40101, 4]]}
})"},
      {"ItemLvPriceValueImgConfig", R"({
  "PriceShow_1": {"Values": [[1, 100, 110], [2, 200, 220], [3, 300, 330], [4]]},
  "PriceShow_2": {"Values": []}, "PriceShow_3": {"Values": []}, "PriceShow_4": {"Values": []},
  "NumberContent_1": {"Values": [[1, 5, 6, 20], [2, 7, 8, 18], [4, 1, 2, 3]]},
  "NumberContent_2": {"Values": []}, "NumberContent_3": {"Values": []}, "NumberContent_4": {"Values": []},
  "PictureShow_1": {"Values": [[1, "cake_1", "pan_1"], [2, "cake_2", "pan_2"]]},
  "PictureShow_2": {"Values": []}, "PictureShow_3": {"Values": []}, "PictureShow_4": {"Values": []}
})"},
      {"DailySignRewardConfig", R"({"Daily": {"Values": [[1, 10], [2, 20]]}})"},
      {"AchievementConfig", R"({
  "Achievement": {"Values": [[0, 10, 1, 50, 5, 100, 10]]},
  "AchievementContent": {"Values": [[0, "赚取金币", "Earn coins"]]},
  "DailyTask": {"Values": [[2, 3, 5, 8, 20]]},
  "DailyTaskContent": {"Values": [[2, "完成关卡", "Finish levels", "关卡", "Levels"]]}
})"},
  };
}

// Make writes the given sheets to a temporary folder and adds the component without loading;
// Loaded also runs OnInit on the base set. Tests that need a failing load call Make and then
// OnInit themselves.
class DataControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The saved values live in this test's own folder, so no remembered level carries over from
    // another test.
    prefs_ = std::make_unique<eng::Prefs>(dir_.path() / "prefs.json");
    eng::Prefs::SetMain(prefs_.get());
  }
  void TearDown() override {
    // The hook is static and the tests' lambdas refer to their local variables, so it must not
    // outlive the test.
    DataController::LoadAllModHook = nullptr;
    // Detached here, before the fixture's members, and prefs_ among them, are destroyed.
    eng::Prefs::SetMain(nullptr);
    eng::Resources::SetRoot(eng::Paths::ResourcesDir());
  }
  DataController* Make(const std::map<std::string, std::string>& assets) {
    fs::create_directories(dir_.path() / "res/Data");
    for (const auto& [name, text] : assets)
      std::ofstream(dir_.path() / "res/Data" / (name + ".json")) << text;
    // Set after the files are written and before the component is added, since the component reads
    // its assets from this root.
    eng::Resources::SetRoot(dir_.path() / "res");
    return eng::CreateElement("Data")->AddComponent<DataController>();
  }
  DataController* Loaded() {
    DataController* dc = Make(BaseAssets());
    EXPECT_TRUE(dc->OnInit());
    return dc;
  }

  test::TestWorld world_;
  test::TempDir dir_;
  std::unique_ptr<eng::Prefs> prefs_;
};

TEST_F(DataControllerTest, ReadsEverySheetInFileOrder) {
  bool modsLoaded = false;
  DataController::LoadAllModHook = [&] { modsLoaded = true; };
  DataController* dc = Loaded();
  EXPECT_EQ(DataController::Ins(), dc);
  EXPECT_TRUE(modsLoaded);

  // The row reads key, main index, second index, goal type, three goals, diamonds and patience.
  const auto& l = *dc->LevelOutSidesMap.find(10102);
  EXPECT_EQ(l.levelMainIndex, 1);
  EXPECT_EQ(l.levelSecondIndex, 2);
  EXPECT_EQ(l.secondGoalType, 1);
  EXPECT_EQ(l.firstGoal, (std::array<int, 3>{5, 0, 8}));
  EXPECT_EQ(l.diamondReward, 6);
  EXPECT_EQ(l.openPatience, 1);

  // Two dish columns, then OrderIndex, RoleIndex, TimeInterval and the load type.
  const auto& r = *dc->randomLevelMap.find(10101);
  // The dishes sit between the third column and the last four, so their number is the row's length
  // less seven: nine columns give two, seven give none and ten give three.
  EXPECT_EQ(r.personNum, 2);
  EXPECT_EQ(r.dishes, (std::vector<int>{1, 2}));
  const auto& c = *dc->constantLevelMap.find(10101);
  EXPECT_EQ(c.OrderIndex, "1,5");
  EXPECT_EQ(c.RoleIndex, "1,1");
  EXPECT_EQ(c.TimeInterval, "2,2");
  EXPECT_EQ(*dc->levelLoadTypeMap.find(10101), 0);
  // A seven-column row carries no dishes.
  EXPECT_TRUE(dc->randomLevelMap.find(10102)->dishes.empty());
  EXPECT_EQ(dc->randomLevelMap.find(10102)->levelTime, 90);
  // All four restaurant sheets share the three tables, in sheet order.
  EXPECT_EQ(dc->randomLevelMap.at(2).first, 20101);
  EXPECT_EQ(dc->randomLevelMap.find(20101)->dishes, (std::vector<int>{1, 1, 1}));

  // find returns a pointer to the stored value, which is itself a pointer to the restaurant's
  // table; [0] reads the first and the arrow follows the second.
  EXPECT_EQ(dc->ItemUnlockSeqDict.find(1)[0]->at(0).first, 10101);
  EXPECT_TRUE(dc->ItemUpgradePriceOne.find(4)->empty());  // a one-column row
  EXPECT_EQ(dc->ItemImgShowDict.find(1)[0]->find(2)->at(1), "pan_2");

  const auto& a = dc->GetAchievementData(0);
  // Targets and rewards alternate in the row after the key: 10, 1, 50, 5, 100, 10.
  EXPECT_EQ(a.Target, (std::array<int, 3>{10, 50, 100}));
  EXPECT_EQ(a.Reward, (std::array<int, 3>{1, 5, 10}));
  EXPECT_EQ(a.Content[0], "赚取金币");
  const auto& t = dc->GetDailyTaskData(2);
  // A daily task has three targets but a single reward in its last column.
  EXPECT_EQ(t.Target, (std::array<int, 3>{3, 5, 8}));
  EXPECT_EQ(t.Reward, 20);
  EXPECT_EQ(t.Content[1], "Finish levels");
  EXPECT_EQ(t.Name[0], "关卡");
  EXPECT_EQ(dc->GetDailyReward(2), 20);
}

// The restaurant sheets fill the same tables, so a level key must be unique across all of them.
// Here the row of restaurant 2 takes the key 10101, which restaurant 1 has already used.
TEST_F(DataControllerTest, DuplicateLevelKeyAcrossRestaurantSheetsStopsTheLoad) {
  auto assets = BaseAssets();
  assets["levelOrderConfig"].replace(assets["levelOrderConfig"].find("[20101, 0, 4"), 11, "[10101, 0, 4");
  bool modsLoaded = false;
  DataController::LoadAllModHook = [&] { modsLoaded = true; };
  test::LogCapture logs;
  DataController* dc = Make(assets);
  EXPECT_FALSE(dc->OnInit());
  EXPECT_TRUE(logs.Contains("重复的键: 10101"));
  // Restaurant 1 was read; nothing after the duplicate was.
  EXPECT_EQ(dc->randomLevelMap.size(), 2u);
  // OnInit returns at the duplicate, so the tables it fills later stay empty and the mod hook is
  // not called.
  EXPECT_TRUE(dc->DailyRewardDict.empty());
  EXPECT_TRUE(dc->ItemUnlockSeqDict.empty());
  EXPECT_FALSE(modsLoaded);
}

TEST_F(DataControllerTest, UnreadableAssetsAreLoggedNotFatal) {
  auto assets = BaseAssets();
  // Two kinds of damage: this sheet is not JSON at all, while the next is valid JSON with text
  // where a number belongs.
  assets["DailySignRewardConfig"] = "{ not json";
  assets["levelUnlockConfig"] = R"({"restaurant_1": {"Values": [[10101, "x"]]}})";
  // Captures from before Make, because the parse error is logged while the component is being
  // added and not in OnInit.
  test::LogCapture logs;
  DataController* dc = Make(assets);
  EXPECT_TRUE(logs.Contains("DailySignRewardConfig"));
  EXPECT_FALSE(dc->OnInit());
  EXPECT_FALSE(dc->OnInit());  // a second run starts from clean tables and stops at the same place
  // The level orders are read before the point of failure: two rows from restaurant 1 and one from
  // restaurant 2. The second run does not add to them.
  EXPECT_EQ(dc->randomLevelMap.size(), 3u);
}

TEST_F(DataControllerTest, LookupsAndTheirFallbacks) {
  DataController* dc = Loaded();
  // Each result is turned into text, so that one table can hold numbers, rows and names. The
  // lookups run in the loop below, not while the table is built.
  struct Case {
    const char* what;
    std::function<std::string()> got;
    std::string want;
  };
  // Puts a space after each number, so a wanted row ends in a space and an empty row is an empty
  // string.
  auto join = [](const auto& v) {
    std::string s;
    for (auto x : v) s += std::to_string(x) + " ";
    return s;
  };
  // A price is read from the row of the next level, kept between 2 and 3: level 0 reads row 2,
  // level 5 reads row 3. The last argument picks the column after the key. An unlock row is the
  // one with the nearest key: 10201 is 100 away from both 10101 and 10301 and takes the earlier,
  // while 10501 is nearer to 10601. Keys beyond either end of the table take the first row.
  const std::vector<Case> cases = {
      {"price level 0 reads row 2", [&] { return std::to_string(dc->GetNextLvPrice(1, 0, 1)); }, "220"},
      {"price level 1 reads row 2", [&] { return std::to_string(dc->GetNextLvPrice(1, 1, 0)); }, "200"},
      {"price level 2 reads row 3", [&] { return std::to_string(dc->GetNextLvPrice(1, 2, 0)); }, "300"},
      {"price level 5 reads row 3", [&] { return std::to_string(dc->GetNextLvPrice(1, 5, 1)); }, "330"},
      {"unlock exact row", [&] { return join(dc->GetHallItemUnlockSeqArr(1, 10301)); }, "1 1 0 "},
      {"unlock tie to earlier row", [&] { return join(dc->GetHallItemUnlockSeqArr(1, 10201)); }, "1 0 0 "},
      {"unlock nearest row", [&] { return join(dc->GetHallItemUnlockSeqArr(1, 10501)); }, "1 1 1 "},
      {"unlock above last row gives first", [&] { return join(dc->GetHallItemUnlockSeqArr(1, 12003)); },
       "1 0 0 "},
      {"unlock below first row gives first", [&] { return join(dc->GetHallItemUnlockSeqArr(1, 10001)); },
       "1 0 0 "},
      {"hall unlock sequence", [&] { return join(dc->GetHallUnlockSeq(1)); }, "1 0 0 "},
      {"item slot count", [&] { return std::to_string(dc->GetCutHallItemLvArrLength(1)); }, "3"},
      {"diamonds of a level", [&] { return std::to_string(dc->GetLvDiamindNum(10102)); }, "6"},
      {"diamonds without record", [&] { return std::to_string(dc->GetLvDiamindNum(19999)); }, "4"},
      {"outside record fallback 10101",
       [&] { return std::to_string(dc->GetCutLevelOutSide(19999).diamondReward); }, "3"},
      {"goal scan keeps last non-zero", [&] { return join(dc->GetCutLvMainGoalNum(10102)); }, "2 8 "},
      {"goal single", [&] { return join(dc->GetCutLvMainGoalNum(10101)); }, "1 5 "},
      {"goal all zero", [&] { return join(dc->GetCutLvMainGoalNum(10201)); }, "0 0 "},
      {"main and sub-level", [&] { return join(dc->GetCutMainAndSecondIndex(10102)); }, "1 2 "},
      {"combo of a restaurant", [&] { return join(dc->GetComboRewardArr(3)); }, "7 14 28 "},
      {"combo fallback restaurant 1", [&] { return join(dc->GetComboRewardArr(2)); }, "5 10 20 "},
      {"sprite row", [&] { return dc->CutLevelSpriteName(1, 2, 0); }, "cake_2"},
      {"sprite level 0 reads row 1", [&] { return dc->CutLevelSpriteName(1, 0, 1); }, "pan_1"},
      {"values row", [&] { return join(dc->GetCutItemLvSellPrice(1, 2)); }, "7 8 18 "},
      {"values missing row gives row 1", [&] { return join(dc->GetCutItemLvSellPrice(1, 3)); }, "5 6 20 "},
      {"values unknown restaurant empty", [&] { return join(dc->GetCutItemLvSellPrice(7, 1)); }, ""},
  };
  // The goal cases give position and value: goals 5, 0, 8 end as 2 and 8, and goals 0, 5, 0 as 1
  // and 5. For an unknown level the two diamond lookups differ: GetLvDiamindNum answers 4, while
  // GetCutLevelOutSide hands out the record of 10101, whose reward is 3.
  for (const auto& c : cases) EXPECT_EQ(c.got(), c.want) << c.what;

  // These two lookups have no fallback row and throw on an unknown key.
  EXPECT_THROW(dc->GetCutLvMainGoalNum(19999), std::out_of_range);
  EXPECT_THROW(dc->GetDailyReward(9), std::out_of_range);
  // Results are the stored rows themselves.
  EXPECT_EQ(&dc->GetHallItemUnlockSeqArr(1, 10101), dc->LevelUnlockedMapOne.find(10101));
}

TEST_F(DataControllerTest, ValueLookupErrorsAreLogged) {
  DataController* dc = Loaded();
  // Starts after loading, so that only the messages of the two lookups are captured.
  test::LogCapture logs;
  // Level 3 has no row: the answer falls back to row 1, yet the error is still logged. The next
  // call names a restaurant that does not exist.
  dc->GetCutItemLvSellPrice(1, 3);
  dc->GetCutItemLvSellPrice(9, 1);
  EXPECT_TRUE(logs.Contains("物品当前等级有误:3"));
  EXPECT_TRUE(logs.Contains("未取到當前餐厅: 9 当前物品的售价"));
}

TEST_F(DataControllerTest, UnlockSequenceRemembersTheLastLevelWithARow) {
  DataController* dc = Loaded();
  // Nothing saved yet: the restaurant's own first row.
  EXPECT_EQ(dc->GetCutUnlockObjSeq(2, 20103), (std::vector<int>{2, 2}));
  // The order of these calls matters. 10301 has a row of its own and is remembered; 10302 has none
  // and gets the remembered row; 10601 then takes its place and serves 10602.
  EXPECT_EQ(dc->GetCutUnlockObjSeq(1, 10301), (std::vector<int>{1, 1, 0}));
  EXPECT_EQ(dc->GetCutUnlockObjSeq(1, 10302), (std::vector<int>{1, 1, 0}));
  EXPECT_EQ(dc->GetCutUnlockObjSeq(1, 10601), (std::vector<int>{1, 1, 1}));
  EXPECT_EQ(dc->GetCutUnlockObjSeq(1, 10602), (std::vector<int>{1, 1, 1}));
}

}  // namespace
