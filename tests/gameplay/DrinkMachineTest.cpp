// The drink machine on the shipped tables: as many cups as its level, made under one green ring, served
// only when full and wanted, and refilled by whichever making timer ends first.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/DataController.h"
#include "data/player/GlobalData.h"
#include "data/player/GlobalSaveData.h"
#include "engine/Element.h"
#include "engine/Paths.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/SaveData.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "gameplay/stations/DrinkStateControl.h"
#include "support/TestSupport.h"

namespace {

using eng::ui::Image;
using game::DrinkStateControl;
using game::GlobalData;

// The number of cups built in the scene, which caps how many a machine level can show.
constexpr int kCups = 3;
constexpr int kDrinkId = 6;
constexpr int kMachineEntry = 2;  // the drink machine's entry of the hall's item levels
constexpr int kSellIndex = 12;    // its cooldown column

class DrinkMachineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Resources::SetRoot(eng::Paths::ResourcesDir());
    // Prefs and save data live under dir_ and are made the main stores before any game component
    // is created, so the components work on these files.
    prefs_ = std::make_unique<eng::Prefs>(dir_.path() / "prefs.json");
    eng::Prefs::SetMain(prefs_.get());
    save_ = std::make_unique<eng::SaveData>(dir_.path() / "savedata.json");
    eng::SaveData::SetMain(save_.get());
    GlobalData::CurrentHall = 1;
    auto* dc = eng::CreateElement("Data")->AddComponent<game::DataController>();
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs without its tables.
    ASSERT_TRUE(dc->OnInit());
    eng::Element* player = eng::CreateElement("GlobalData");
    player->AddComponent<game::GlobalSaveData>();
    gd = player->AddComponent<GlobalData>();
    gd->OnInit();

    eng::Element* root = eng::CreateElement("Drink", true);
    drink = root->AddComponent<DrinkStateControl>();
    drink->DrinkStateIndex = kDrinkId;
    drink->unlockSeqIndex = kMachineEntry;
    drink->sellindex = kSellIndex;
    eng::Element* hub = eng::CreateElement("Hub", true, root);
    drink->juiceHub = hub;
    for (int i = 0; i < kCups; ++i) {
      eng::Element* cup = eng::CreateElement("Cup" + std::to_string(i), true, hub);
      // Cups stand 100 apart, so the x passed to the order search tells which cup was tapped: 100
      // means cup 1.
      cup->transform().set_position({100.f * i, 0, 0});
      eng::CreateElement("EmptyImg", true, cup)->AddComponent<Image>();
      eng::CreateElement("FillImg", true, cup)->AddComponent<Image>();
      cup->AddComponent<eng::ui::Button>();
      // The order of this list gives the cup number that OnFinishedJuiceClick takes.
      drink->JuicesTransforms.emplace_back(cup);
    }
    eng::Element* timerObj = eng::CreateElement("Timer", true, root);
    timer = timerObj->AddComponent<game::TimerImg>();
    timer->timerBgGreen = eng::CreateElement("BgGreen", true, timerObj)->AddComponent<Image>();
    timer->timerBgRed = eng::CreateElement("BgRed", true, timerObj)->AddComponent<Image>();
    timer->greenImg = eng::CreateElement("Green", true, timerObj)->AddComponent<Image>();
    timer->yellowImg = eng::CreateElement("Yellow", true, timerObj)->AddComponent<Image>();
    drink->timerImg = timer;
    // An order wants the drink while `wanted` holds.
    drink->links.SearchCutJuice = [this](int id, const eng::Vec3& pos, int value,
                                         std::function<void()> found) {
      // Each question is recorded, even when the answer is no, so asked counts the searches and
      // not the cups served.
      asked.push_back({id, pos.x, value});
      // Running the callback is how the order says yes; without it the machine keeps the cup full.
      if (wanted && found) found();
    };
  }
  void TearDown() override {
    // The world goes while the stores are still the main ones; the main pointers are cleared
    // before the objects behind them are destroyed.
    w.reset();
    GlobalData::CurrentHall = 1;
    eng::SaveData::SetMain(nullptr);
    eng::Prefs::SetMain(nullptr);
  }

  // Changes one entry in a copy of the hall's levels and writes the whole array back. Call it
  // before drink->OnInit(), which reads the level. A failed size check only leaves this helper;
  // the calling test goes on.
  void SetMachineLevel(int level) {
    std::vector<int> items = gd->GetCutHallItemLevelArr(1);
    ASSERT_GT(items.size(), static_cast<size_t>(kMachineEntry));
    items[kMachineEntry] = level;
    gd->ChangeCutHallItemLevel(1, items);
  }
  eng::Element& Cup(int i) { return *drink->JuicesTransforms[static_cast<size_t>(i)]; }
  bool Full(int i) {
    return Cup(i).FindChild("FillImg")->activeSelf() && !Cup(i).FindChild("EmptyImg")->activeSelf() &&
           Cup(i).GetComponent<eng::ui::Button>()->interactable;
  }
  // This is not the opposite of Full: a cup with both pictures shown, or with a picture that
  // disagrees with its button, fails both checks.
  bool Empty(int i) {
    return !Cup(i).FindChild("FillImg")->activeSelf() && Cup(i).FindChild("EmptyImg")->activeSelf() &&
           !Cup(i).GetComponent<eng::ui::Button>()->interactable;
  }
  // Rounds to the nearest frame at 60 per second: 0.3 s gives 18 frames.
  void Advance(double seconds) { w->Step(static_cast<int>(seconds * 60.0 + 0.5)); }

  struct Ask {
    int id;
    float x;
    int value;
  };
  test::TempDir dir_;
  std::unique_ptr<eng::Prefs> prefs_;
  std::unique_ptr<eng::SaveData> save_;
  std::unique_ptr<test::TestWorld> w = std::make_unique<test::TestWorld>();
  GlobalData* gd = nullptr;
  DrinkStateControl* drink = nullptr;
  game::TimerImg* timer = nullptr;
  bool wanted = true;
  std::vector<Ask> asked;
};

// Both levels run on the same machine, so the second OnInit must also undo the first: cup 0, full
// after level 1, has to be empty again, and cups 1 and 2, hidden before, have to appear.
TEST_F(DrinkMachineTest, TheMachineLevelGivesTheCupsAndTheTableTheMakingTime) {
  for (int level : {1, 3}) {
    SCOPED_TRACE(level);
    SetMachineLevel(level);
    drink->OnInit();
    const float making = static_cast<float>(gd->GetCutItemCdTime(kMachineEntry, kSellIndex));
    // Keeps the check at making - 0.2 well after the start; a time near zero would make it
    // meaningless.
    ASSERT_GT(making, 0.5f);
    EXPECT_FLOAT_EQ(drink->makingDrinkTime, making);
    EXPECT_EQ(drink->cutCanShowJuiceNum, level);
    EXPECT_EQ(drink->cutActiveDrink.size(), static_cast<size_t>(level));
    for (int i = 0; i < kCups; ++i) {
      EXPECT_EQ(Cup(i).activeSelf(), i < level) << i;
      if (i < level) {
        EXPECT_TRUE(Empty(i)) << i;
      }
    }
    EXPECT_TRUE(timer->element().activeSelf());
    Advance(making - 0.2);
    EXPECT_TRUE(Empty(0));
    // The two steps add up to making + 0.1, so the cups must fill within the 0.3 s between the
    // checks.
    Advance(0.3);
    for (int i = 0; i < level; ++i) EXPECT_TRUE(Full(i)) << i;
    EXPECT_FALSE(timer->element().activeSelf());
  }
}

TEST_F(DrinkMachineTest, ServesAFullCupOnlyWhenAnOrderWantsItAndMakesItAgain) {
  SetMachineLevel(3);
  drink->OnInit();
  const float making = drink->makingDrinkTime;

  drink->OnFinishedJuiceClick(0);  // still empty: nothing is asked
  drink->EnableBtn();              // buttons made clickable by the tutorial do not make a drink
  drink->OnFinishedJuiceClick(0);
  EXPECT_TRUE(asked.empty());
  drink->DisableBtn();

  Advance(making + 0.05);
  wanted = false;
  drink->OnFinishedJuiceClick(1);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].id, kDrinkId);
  EXPECT_FLOAT_EQ(asked[0].x, 100.f);  // from the tapped cup
  EXPECT_EQ(asked[0].value, gd->CalcStateSellValue(kDrinkId));
  EXPECT_TRUE(Full(1));  // nobody wanted it
  // A refused cup stays full, so there is nothing to make and the timer must not start.
  EXPECT_FALSE(timer->element().activeSelf());

  // Cup 0 is served, cup 1 half a making later: the first timer refills both.
  wanted = true;
  drink->OnFinishedJuiceClick(0);
  EXPECT_TRUE(Empty(0));
  EXPECT_TRUE(timer->element().activeSelf());
  drink->OnFinishedJuiceClick(0);  // a second tap on the emptied cup serves nothing
  // One refused tap on cup 1 and one served tap on cup 0 make two; the tap on the emptied cup adds
  // none.
  EXPECT_EQ(asked.size(), 2u);
  Advance(making / 2);
  drink->OnFinishedJuiceClick(1);
  EXPECT_TRUE(Empty(1));
  // Cup 0 has now had its full making time, cup 1 only half of it plus 0.05 s, yet both must be
  // full.
  Advance(making / 2 + 0.05);
  EXPECT_TRUE(Full(0));
  EXPECT_TRUE(Full(1));
  EXPECT_TRUE(Full(2));

  // Out-of-range cups are refused, not a crash; the cup buttons reach the machine by name from data.
  drink->OnFinishedJuiceClick(-1);
  drink->OnFinishedJuiceClick(kCups);
  auto* button = Cup(2).GetComponent<eng::ui::Button>();
  button->onClick.AddPersistentCall(drink, "OnFinishedJuiceClick", 2);
  button->Press();
  // The button on cup 2 adds the fourth question; the taps on -1 and kCups never reach the orders.
  EXPECT_EQ(asked.size(), 4u);
  EXPECT_TRUE(Empty(2));
}

TEST_F(DrinkMachineTest, ALevelBeyondTheSceneCupsShowsOnlyTheCupsThereAre) {
  SetMachineLevel(5);
  drink->OnInit();
  // Level 5 is cut down to the 3 entries of JuicesTransforms, so no cup beyond the list is
  // touched.
  EXPECT_EQ(drink->cutCanShowJuiceNum, kCups);
  Advance(drink->makingDrinkTime + 0.05);
  for (int i = 0; i < kCups; ++i) EXPECT_TRUE(Full(i)) << i;
}

}  // namespace
