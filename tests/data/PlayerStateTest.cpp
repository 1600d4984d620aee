// The player state over a small set of sheets: saved values and their bounds, level progress in the
// save file, restaurant unlocks and the food-state sell values.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/messaging/Messenger.h"
#include "core/security/PrefsStoreAES.h"
#include "core/util/Config.h"
#include "core/util/TimeUtil.h"
#include "data/DataController.h"
#include "data/player/Analytics.h"
#include "data/player/GlobalData.h"
#include "data/player/GlobalSaveData.h"
#include "engine/Element.h"
#include "engine/Paths.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/SaveData.h"
#include "engine/Template.h"
#include "engine/World.h"
#include "screens/lobby/LobbyUIMod.h"
#include "screens/restaurant/HallOneBoard.h"
#include "screens/restaurant/HallThreeBoard.h"
#include "screens/restaurant/HallTwoBoard.h"
#include "screens/restaurant/ModWindowDialog.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using game::GlobalData;

// A minimal set of sheets: just the rows the tests below rely on, while the other restaurants'
// sheets are present but mostly empty. Level keys are restaurant * 10000 + cell * 100 + sub-level,
// so 10501 is restaurant 1, cell 5, sub-level 1. In NumberContent_1 the first column is the item
// level and the nine after it belong to item slots 0 to 8; slot 5 is 5 at level 1 and 50 at level
// 2.
std::map<std::string, std::string> Assets() {
  return {
      {"levelOrderConfig", R"({"combo_reward": {"Values": []}, "levelOutSide": {"Values": [
        [10101, 1, 1, 0, 0, 5, 0, 3, 0], [10501, 5, 1, 0, 0, 5, 0, 3, 0]]},
        "restaurant_1": {"Values": []}, "restaurant_2": {"Values": []},
        "restaurant_3": {"Values": []}, "restaurant_4": {"Values": []}})"},
      {"levelUnlockConfig", R"({
        "restaurant_1": {"Values": [[10101, 1, 1, 1, 1, 1, 1, 1, 1, 1], [10301, 1, 0, 1, 1, 1, 0, 1, 1, 1]]},
        "restaurant_2": {"Values": [[20101, 1, 1, 1]]},
        "restaurant_3": {"Values": [[30101, 1, 1]]},
        "restaurant_4": {"Values": [[40101, 1]]}})"},
      {"ItemLvPriceValueImgConfig", R"({
        "PriceShow_1": {"Values": []}, "PriceShow_2": {"Values": []},
        "PriceShow_3": {"Values": []}, "PriceShow_4": {"Values": []},
        "NumberContent_1": {"Values": [[1, 10, 20, 0, 0, 0, 5, 6, 7, 8], [2, 11, 21, 0, 0, 0, 50, 6, 7, 8]]},
        "NumberContent_2": {"Values": []}, "NumberContent_3": {"Values": []}, "NumberContent_4": {"Values": []},
        "PictureShow_1": {"Values": []}, "PictureShow_2": {"Values": []},
        "PictureShow_3": {"Values": []}, "PictureShow_4": {"Values": []}})"},
      {"DailySignRewardConfig", R"({"Daily": {"Values": []}})"},
      {"AchievementConfig", R"({"Achievement": {"Values": []}, "AchievementContent": {"Values": []},
        "DailyTask": {"Values": []}, "DailyTaskContent": {"Values": []}})"},
  };
}

// Runs the real player-state components over a temporary directory. SetUp prepares files and
// globals once; Open builds the stores and components and is used again by Restart, so one test
// can span several runs of the game over the same files.
class PlayerStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The directories must exist first, because an ofstream does not create them.
    fs::create_directories(dir_.path() / "res/Data");
    for (const auto& [name, text] : Assets())
      std::ofstream(dir_.path() / "res/Data" / (name + ".json")) << text;
    // The encrypted store and the tuning asset come from the game's own resources.
    for (const char* f : {"AESKey.asset", "config.json"})
      fs::copy_file(eng::Paths::ResourcesDir() / f, dir_.path() / "res" / f);
    eng::Resources::SetRoot(dir_.path() / "res");
    // The clock stands still, so a time stamp written by the code under test can be compared with
    // an exact number.
    game::TimeUtil::SetClock([] { return int64_t{1'900'000'000}; });
    // Each event is flattened to "id:key=value" using only its first parameter, or to the bare id
    // when it has none. The sink captures this fixture, so TearDown has to remove it.
    game::Analytics::SetSink([this](const std::string& id, const game::Analytics::Params& p) {
      events_.push_back(id + (p.empty() ? "" : ":" + p.begin()->first + "=" + p.begin()->second));
    });
    // These are statics and outlive a test, so they are reset before Open; otherwise the
    // restaurant chosen by an earlier test would leak into this one.
    GlobalData::CurrentHall = 1;
    GlobalData::CurrentLevel = 0;
    Open();
  }
  // The world goes first, so that its components are destroyed while the stores, clock and sink
  // they may use are still installed. The globals are cleared next, before the member destructors
  // free the stores they point to.
  void TearDown() override {
    world_.reset();
    game::Analytics::SetSink(nullptr);
    game::TimeUtil::SetClock(nullptr);
    eng::SaveData::SetMain(nullptr);
    eng::Prefs::SetMain(nullptr);
    eng::Resources::SetRoot(eng::Paths::ResourcesDir());
  }
  // (Re)opens the stores and the boot objects, as a new run would.
  void Open() {
    // Both stores are installed as the main ones before any component is created, since the
    // components read their saved values through them.
    prefs_ = std::make_unique<eng::Prefs>(dir_.path() / "prefs.json");
    eng::Prefs::SetMain(prefs_.get());
    save_ = std::make_unique<eng::SaveData>(dir_.path() / "savedata.json");
    eng::SaveData::SetMain(save_.get());
    // The sheets have to be loaded before GlobalData initialises. OnInit is called by hand here
    // and for GlobalData below.
    auto* dc = eng::CreateElement("Data")->AddComponent<game::DataController>();
    ASSERT_TRUE(dc->OnInit());
    eng::Element* e = eng::CreateElement("GlobalData");
    sd_ = e->AddComponent<game::GlobalSaveData>();
    gd_ = e->AddComponent<GlobalData>();
    gd_->OnInit();
  }
  // A new run over the same files.
  void Restart() {
    // Unflushed values exist only in memory, and Open replaces both stores; without these two
    // calls the new run would not find them in the files.
    ASSERT_TRUE(prefs_->Flush());
    ASSERT_TRUE(save_->Flush());
    // Reset separately from the next line: a plain assignment would construct the new world while
    // the old one was still alive.
    world_.reset();
    world_ = std::make_unique<test::TestWorld>();
    Open();
  }
  // Plays through the steps of a won level in their required order. The stars are stored first,
  // because ControlLevelUnlock decides by the star total and must already see this win.
  void Win(int cell, int sub) {
    gd_->SetLevelIndex(cell, sub);
    gd_->FindNextLevel(cell, sub);
    gd_->ControlLevelUnlock();
  }
  // Gives the restaurants before `cell` enough stars for a total of `stars` (three per cell).
  void SetStars(int stars) {
    // Every known cell is first locked with -1, then cells from 101 upwards get three stars each
    // and the last one the remainder. For 29, cells 101 to 109 get 3 and cell 110 gets 2. Totals
    // above 60 run past cell 120 and add keys that the default 120 entries lack.
    GlobalData::Dict d = gd_->LevelCellInfoDict();
    for (auto& [c, v] : d) v = -1;
    for (int c = 101; stars > 0; ++c) {
      d[c] = std::min(3, stars);
      stars -= d[c];
    }
    gd_->SetLevelCellInfoDict(d);
  }

  std::unique_ptr<test::TestWorld> world_ = std::make_unique<test::TestWorld>();
  // Declared before the stores, so the directory is destroyed after them.
  test::TempDir dir_;
  std::unique_ptr<eng::Prefs> prefs_;
  std::unique_ptr<eng::SaveData> save_;
  // Not owned: both components belong to an element of the current world. The pointers are invalid
  // once the world is reset, until Open sets them again, so tests must not keep copies across
  // Restart.
  GlobalData* gd_ = nullptr;
  game::GlobalSaveData* sd_ = nullptr;
  // Not cleared between calls, so comparing the whole list also shows that starting up reported
  // nothing.
  std::vector<std::string> events_;
};

TEST_F(PlayerStateTest, FirstStartReadsEveryDefault) {
  EXPECT_EQ(GlobalData::Ins(), gd_);
  EXPECT_EQ(gd_->GuidanecPro(), 1);
  EXPECT_EQ(gd_->CoinsNum(), 100);
  EXPECT_EQ(gd_->StaminaNum(), 5);
  EXPECT_EQ(gd_->DiamondNum(), 0);
  EXPECT_EQ(gd_->PiggBankNum(), 0);
  EXPECT_EQ(gd_->MaxUnlockLevelIndex(), 10101);
  EXPECT_FALSE(gd_->IsFinishGuidance());
  for (int p = 0; p < GlobalData::kPropCount; ++p) EXPECT_EQ(gd_->PropNum(GlobalData::Prop(p)), 3);
  EXPECT_EQ(sd_->PigBankRemainingTime(), game::Config::Ins()->PigBankTime);
  EXPECT_EQ(sd_->CutUpgradeItemIndex(), -1);
  EXPECT_EQ(sd_->CutWinLevelIndex(), -1);
  EXPECT_FALSE(sd_->Guidance_BlackFood());
  EXPECT_FALSE(sd_->IsFinishComboTu());

  const auto cells = gd_->LevelCellInfoDict();
  // The count is 20 + 20 + 40 + 40 cells for the four restaurants. A value of 0 means open without
  // stars and -1 means locked; 440 is the last cell of the last restaurant.
  ASSERT_EQ(cells.size(), 120u);
  EXPECT_EQ(cells.at(101), 0);
  EXPECT_EQ(cells.at(440), -1);
  // The 119 locked cells hold -1, yet the total is 0, so locked cells must not be subtracted from
  // the stars.
  EXPECT_EQ(gd_->GetCutOwnStarNum(), 0);
  EXPECT_EQ(gd_->GetCutHallItemLevelArr(1), std::vector<int>(9, 1));
  EXPECT_EQ(gd_->LevelIndexDict().size(), static_cast<size_t>(game::Config::Ins()->totalLevelNum));
  // Nothing was set by the test, so the defaults themselves must have been written to the save
  // file.
  EXPECT_TRUE(save_->HasKey("levelCellInfo"));
}

// Each case moves the stamina from one value to another and checks the clamp to 0..5, the
// notification and the time stamp. The stamp depends on the new value being 4, whichever direction
// it came from: 5 to 4 and 3 to 4 both stamp, 2 to 3 does not.
TEST_F(PlayerStateTest, StaminaStaysInRangeAndStampsWhenItBecomesFour) {
  struct Case {
    int from, set, stored;
    bool stamped;
  };
  for (const Case c : {Case{5, 7, 5, false},
                       {5, -2, 0, false},
                       {5, 4, 4, true},
                       {3, 4, 4, true},
                       {2, 3, 3, false},
                       {0, std::numeric_limits<int>::min(), 0, false}}) {
    gd_->SetStaminaNum(c.from);
    // Clears the stamp left by an earlier case. The callback is installed only after the starting
    // value is set, so it counts the tested call alone.
    sd_->SetStaminaDisableTime(0);
    int raised = 0;
    gd_->OnStaminaValueChanged = [&] { ++raised; };
    gd_->SetStaminaNum(c.set);
    EXPECT_EQ(gd_->StaminaNum(), c.stored) << c.from << "->" << c.set;
    // The callback is expected even when clamping leaves the value as it was, as in 5 to 7, which
    // stores 5 again.
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(sd_->StaminaDisableTime(), c.stamped ? 1'900'000'000 : 0) << c.from << "->" << c.set;
    // The callback refers to the loop-local counter, so it must be removed before that counter
    // goes out of scope.
    gd_->OnStaminaValueChanged = {};
  }
}

TEST_F(PlayerStateTest, PiggyBankPropsAndCoinsStayInRange) {
  struct Case {
    int set, piggy;
  };
  // The piggy bank holds 0 to 200: 250 is cut to the upper bound and -5 raised to the lower one,
  // while 200 itself is still allowed.
  for (const Case c : {Case{250, 200}, {200, 200}, {-5, 0}, {17, 17}}) {
    gd_->SetPiggBankNum(c.set);
    EXPECT_EQ(gd_->PiggBankNum(), c.piggy) << c.set;
  }
  gd_->SetPropNum(GlobalData::MagicCandy, -1);
  EXPECT_EQ(gd_->MagicCandyNum(), 0);
  // A foreign negative count in the store still reads 0.
  KelmPlugin::Security::PrefsStoreAES::SetInt("magicDessertNum", -4);
  // The negative count was written past the setter, so a freshly started GlobalData has to apply
  // the bound when reading.
  Restart();
  EXPECT_EQ(gd_->MagicDessertNum(), 0);
  gd_->SetCoinsNum(-30);
  EXPECT_EQ(gd_->CoinsNum(), 0);
}

TEST_F(PlayerStateTest, CurrencyChangesReportAnalytics) {
  // The coins already stand at 100, so this sets an unchanged value. It is reported as income of
  // 0, not skipped; the following drop to 40 is reported as spending 60, a positive amount.
  gd_->SetCoinsNum(100);
  gd_->SetCoinsNum(40);
  gd_->SetDiamondNum(12);
  gd_->SetDiamondNum(2);
  EXPECT_EQ(events_, (std::vector<std::string>{"金币收入:收入数量=0", "金币消耗:消耗数量=60",
                                               "钻石收入:收入数量=12", "钻石消耗:消耗数量=10"}));
}

TEST_F(PlayerStateTest, WinsOpenCellsAndMoveTheUnlockMark) {
  // The first win stores one star, opens the following cell by raising it from -1 to 0, and sets
  // the mark to 105 * 100 + 1 = 10501.
  Win(105, 1);
  EXPECT_EQ(gd_->LevelCellInfoDict().at(105), 1);
  EXPECT_EQ(gd_->LevelCellInfoDict().at(106), 0);
  EXPECT_EQ(gd_->MaxUnlockLevelIndex(), 10501);
  // Winning a further sub-level raises the stars of the cell but opens nothing more, and the mark
  // stays at sub-level 1 of the cell.
  Win(105, 2);
  EXPECT_EQ(gd_->LevelCellInfoDict().at(105), 2);
  EXPECT_EQ(gd_->LevelCellInfoDict().at(107), -1);
  EXPECT_EQ(gd_->MaxUnlockLevelIndex(), 10501);

  // For a known cell a sub-level of 4 is out of range and leaves the stars alone. A cell that is
  // not in the map takes the value as given.
  gd_->SetLevelIndex(105, 4);
  EXPECT_EQ(gd_->LevelCellInfoDict().at(105), 2);
  gd_->SetLevelIndex(999, 4);
  EXPECT_EQ(gd_->LevelCellInfoDict().at(999), 4);
}

TEST_F(PlayerStateTest, RestaurantThresholdsAndLastCells) {
  struct Case {
    int starsBefore, cell, opened, maxUnlock;  // opened -1: nothing opens
  };
  // The last cell of a restaurant opens nothing itself; the star total opens the next restaurant.
  for (const Case c : {Case{29, 120, 201, 12001},
                       {28, 120, -1, 10101},
                       {59, 220, 301, 22001},
                       {119, 340, 401, 34001},
                       {100, 440, -1, 44001},
                       {12, 110, 111, 11001}}) {
    // Locks everything from the previous case again, so the cases do not depend on their order;
    // the unlock mark is reset for the same reason.
    SetStars(c.starsBefore);
    gd_->SetMaxUnlockLevelIndex(10101);
    GlobalData::Dict d = gd_->LevelCellInfoDict();
    // Opens the cell to be won without giving it stars. The win then adds exactly one, so 29
    // becomes 30 and opens 201, 59 becomes 60 and opens 301, and 119 becomes 120 and opens 401.
    d[c.cell] = 0;
    gd_->SetLevelCellInfoDict(d);
    Win(c.cell, 1);
    EXPECT_EQ(gd_->MaxUnlockLevelIndex(), c.maxUnlock) << c.cell << " with " << c.starsBefore;
    if (c.opened > 0) {
      EXPECT_EQ(gd_->LevelCellInfoDict().at(c.opened), 0) << c.cell;
    }
    // The other restaurants must stay locked even when their own threshold has been passed. With
    // 60 stars 201 is still -1, and 101 stars open nothing: a restaurant opens when the total
    // equals its threshold, not whenever it exceeds it.
    for (int next : {201, 301, 401}) {
      if (next != c.opened && next != c.cell + 1) {
        EXPECT_EQ(gd_->LevelCellInfoDict().at(next), -1) << c.cell;
      }
    }
  }
}

TEST_F(PlayerStateTest, LobbyRecheckNeverWipesStars) {
  // Ten cells with three stars each, 101 to 110, with 201 still locked.
  SetStars(30);
  gd_->ControlLevelUnlock();
  EXPECT_EQ(gd_->LevelCellInfoDict().at(201), 0);
  gd_->ControlLevelUnlock();  // again at the next lobby start
  EXPECT_EQ(gd_->LevelCellInfoDict().at(201), 0);
  // A total of exactly 30 with stars already in 201 keeps them.
  GlobalData::Dict d = gd_->LevelCellInfoDict();
  // Cell 110 drops from 3 to 2 and cell 201 rises from 0 to 1: 27 + 2 + 1 is 30 again. The
  // threshold matches once more, and the check must not put 201 back to 0.
  d[110] = 2;
  d[201] = 1;
  gd_->SetLevelCellInfoDict(d);
  ASSERT_EQ(gd_->GetCutOwnStarNum(), 30);
  gd_->ControlLevelUnlock();
  EXPECT_EQ(gd_->LevelCellInfoDict().at(201), 1);
}

TEST_F(PlayerStateTest, ProgressSurvivesARestartAndForeignEntriesGiveDefaults) {
  Win(101, 1);
  // Item slot 5 gets a level that differs from the default 1, so the check after the restart
  // cannot pass on defaults.
  gd_->ChangeCutHallItemLevel(1, {2, 1, 1, 1, 1, 3, 1, 1, 1});
  ASSERT_TRUE(save_->Flush());
  Restart();
  EXPECT_EQ(gd_->LevelCellInfoDict().at(101), 1);
  EXPECT_EQ(gd_->GetCutHallItemLevelArr(1)[5], 3);

  test::LogCapture log;
  // One value of the wrong type, one good entry and one key that is no cell number. The bad value
  // falls back to its default 0, the bad key is dropped, and absent cells are filled in, which
  // keeps the size at 120. Each bad entry logs one error.
  save_->SetObject("levelCellInfo", {{"101", "x"}, {"102", 2}, {"bogus", 1}});
  const auto cells = gd_->LevelCellInfoDict();
  EXPECT_EQ(cells.at(101), 0);
  EXPECT_EQ(cells.at(102), 2);
  EXPECT_EQ(cells.size(), 120u);
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 2);
}

TEST_F(PlayerStateTest, FoodStateSellValuesFollowItemLevels) {
  // State 3 adds up slots 0, 5 and 8 of the level 1 row: 10, 5 and 8. State 5 uses slot 1 alone,
  // which is 20.
  EXPECT_EQ(gd_->CalcStateSellValue(3), 10 + 5 + 8);
  EXPECT_EQ(gd_->CalcStateSellValue(5), 20);
  std::map<int, int> before;
  for (int f = 0; f <= 5; ++f) before[f] = gd_->CalcStateSellValue(f);
  auto levels = gd_->GetCutHallItemLevelArr(1);
  levels[5] = 2;
  gd_->ChangeCutHallItemLevel(1, levels);
  for (int f = 0; f <= 5; ++f) {
    // Slot 5 now reads the level 2 row, 50 in place of 5, so exactly the states that contain this
    // slot gain 45.
    const int gain = (f == 1 || f == 3) ? 45 : 0;
    EXPECT_EQ(gd_->CalcStateSellValue(f), before[f] + gain) << f;
  }
  GlobalData::CurrentHall = 3;
  EXPECT_EQ(gd_->GetCutFoodStateIndex(1), (std::array<int, 2>{3, 4}));
  // The cook-time calls below need restaurant 1 again, as the sheet of restaurant 3 has no rows
  // here.
  GlobalData::CurrentHall = 1;

  test::LogCapture log;
  EXPECT_EQ(gd_->GetCutItemCdTime(0, 1), 20);
  // Nine values make 0 to 8 the valid positions. One past the end and a negative position both
  // give 0 and log the position with the array length.
  EXPECT_EQ(gd_->GetCutItemCdTime(0, 9), 0);
  EXPECT_EQ(gd_->GetCutItemCdTime(0, -1), 0);
  EXPECT_TRUE(log.Contains("售价和CD表中没有这个物品:9 -- 数组的长度:9"));
  EXPECT_TRUE(log.Contains("售价和CD表中没有这个物品:-1 -- 数组的长度:9"));
}

TEST_F(PlayerStateTest, CanSwitchAsksTheBoardOfTheRestaurant) {
  EXPECT_FALSE(gd_->CanSwitch(1, 0));  // no board shown yet
  EXPECT_FALSE(gd_->CanSwitch(3, 2));

  auto* one = eng::CreateElement("HallOneBoard")->AddComponent<game::HallOneBoard>();
  // Showing the board is not enough: CanSwitch stays false until a free plate is registered, and
  // becomes false again when that plate is removed.
  one->OnUIShow({});
  EXPECT_FALSE(gd_->CanSwitch(1, 0));
  one->AddPlateIndex(4);
  EXPECT_TRUE(gd_->CanSwitch(1, 0));
  one->RemovePlateIndex(4);
  EXPECT_FALSE(gd_->CanSwitch(1, 0));

  auto* three = eng::CreateElement("HallThreeBoard")->AddComponent<game::HallThreeBoard>();
  three->OnUIShow({});
  // The first number is the tray group and the second the tray. The board of restaurant 3 takes it
  // by message, where the board above was called directly.
  game::Messenger::BroadcastSync(game::MessageId::AddTrayIndex, 2, 7);
  EXPECT_TRUE(gd_->CanSwitch(3, 2));
  EXPECT_FALSE(gd_->CanSwitch(3, 1));  // only group 2 has a free tray
  EXPECT_FALSE(gd_->CanSwitch(5, 2));  // no such restaurant
  three->OnUIClose();

  EXPECT_EQ(GlobalData::CutHallIns(1), one);
  EXPECT_EQ(GlobalData::CutHallIns(2), nullptr);  // restaurant 2's board is not shown
  auto* two = eng::CreateElement("HallTwoBoard")->AddComponent<game::HallTwoBoard>();
  two->OnUIShow({});
  EXPECT_EQ(GlobalData::CutHallIns(2), two);
  two->OnUIClose();
}

TEST_F(PlayerStateTest, TheUiModuleIsTheLevelsDialogModuleOnlyInTheLevelScene) {
  // Builds the smallest scene needed: one root element carrying one component of the given type.
  auto sceneWith = [](const char* type) {
    return nlohmann::json{
        {"format", 1},
        {"roots", {{{"id", 1}, {"name", "Mod"}, {"components", {{{"type", type}, {"id", 2}}}}}}}};
  };
  world_->world().RegisterScene("Boot", {{"format", 1}, {"roots", nlohmann::json::array()}});
  world_->world().RegisterScene("Lobby", sceneWith("LobbyUIMod"));
  world_->world().RegisterScene("Restaurant", sceneWith("ModWindowDialog"));
  ASSERT_TRUE(world_->world().LoadSceneImmediate("Lobby"));
  // Asserted first, because the comparison below would also pass if both sides were null.
  ASSERT_NE(game::LobbyUIMod::Ins(), nullptr);
  EXPECT_EQ(GlobalData::GetCutUiMod(), game::LobbyUIMod::Ins());
  ASSERT_TRUE(world_->world().LoadSceneImmediate("Restaurant"));
  ASSERT_NE(game::ModWindowDialog::Ins(), nullptr);
  EXPECT_EQ(GlobalData::GetCutUiMod(), game::ModWindowDialog::Ins());
  ASSERT_TRUE(world_->world().LoadSceneImmediate("Boot"));
  EXPECT_EQ(GlobalData::GetCutUiMod(), nullptr);  // no lobby module outside the lobby
}

TEST_F(PlayerStateTest, StarTextsFollowTheLevelPlayed) {
  struct Case {
    int hall, level, maxBefore;
    std::vector<std::string> expected;
    int maxAfter;
  };
  // The entry is chosen by the level's running number minus one, and its text is the sub-level
  // minus one. For 10102 entry 0 becomes "1"; as it was the current maximum, entry 1 opens with
  // "0" and the maximum moves to 1.
  const std::vector<Case> cases = {
      {1, 10102, 0, {"1", "0", "-", "-"}, 1},  // sub-level 2 of the first level opens the next entry
      {1, 10101, 0, {"0", "-", "-", "-"}, 0},  // sub-level 1 moves nothing
      {1, 10103, 3, {"2", "-", "-", "-"}, 3},  // an old level only changes its own entry
      {1, 10402, 3, {"-", "-", "-", "1"}, 4},  // the last entry has no following one to open
      {2, 20101, 0, {"-", "-", "-", "-"}, 0},  // running number 21: outside the list, logged
  };
  for (const Case& c : cases) {
    GlobalData::CurrentHall = c.hall;
    GlobalData::CurrentLevel = c.level;
    // The dashes mark entries that were not written, so a stray change to a neighbour shows up.
    gd_->LevelStars = {"-", "-", "-", "-"};
    gd_->CurrentMaxLevel = c.maxBefore;
    gd_->ChangeStarCount();
    EXPECT_EQ(gd_->LevelStars, c.expected) << c.level;
    EXPECT_EQ(gd_->CurrentMaxLevel, c.maxAfter) << c.level;
  }
}

TEST_F(PlayerStateTest, OrderIconsComeFromTheCurrentRestaurantsDishList) {
  const fs::path res = dir_.path() / "res";
  fs::create_directories(res / "UI/Food");
  for (const char* name : {"Muffin", "Juice", "Noodles"})
    std::ofstream(res / "UI/Food" / (std::string(name) + ".tmpl.json"))
        << nlohmann::json{{"format", 1}, {"root", {{"name", name}}}}.dump();
  std::ofstream(res / "UIAssetLoad.json") << R"({"ResFood1": ["UI/Food/Muffin", "UI/Food/Juice"],
      "ResFood2": ["UI/Food/Noodles", "UI/Food/Missing"], "ResFood3": [], "ResFood4": []})";
  eng::Resources::SetRoot(res);
  test::LogCapture log;
  // The dish lists are read during start-up, so the files and the log capture must be in place
  // before this.
  Restart();
  EXPECT_TRUE(log.Contains("UI/Food/Missing"));

  GlobalData::CurrentHall = 1;
  // Positions count from 0, so 1 is the second dish. The assertion keeps the next comparison from
  // passing with two null pointers.
  ASSERT_NE(gd_->OrderSpawnObj(1), nullptr);
  EXPECT_EQ(gd_->OrderSpawnObj(1), eng::Resources::Load<eng::Template>("UI/Food/Juice"));
  // A position past the end of the list gives null, as does any position in the empty list of
  // restaurant 3.
  EXPECT_EQ(gd_->OrderSpawnObj(2), nullptr);
  GlobalData::CurrentHall = 2;
  EXPECT_EQ(gd_->OrderSpawnObj(0), eng::Resources::Load<eng::Template>("UI/Food/Noodles"));
  // The unloadable dish keeps its place in the list as null, so dishes after it would not shift.
  EXPECT_EQ(gd_->OrderSpawnObj(1), nullptr);  // listed but missing
  GlobalData::CurrentHall = 3;
  EXPECT_EQ(gd_->OrderSpawnObj(0), nullptr);
}

}  // namespace
