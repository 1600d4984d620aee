// The booster switches and their charge: locks by level, stocks, what a switch may turn on or off, the
// pause's mark, listening once however often the panel is shown, and the charge a level makes (only with
// stock, and in a pause only for switches turned on since it opened).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/meta/AchievementInfo.h"
#include "data/meta/AchievementType.h"
#include "data/meta/DailyTaskInfo.h"
#include "data/meta/ModAchievement.h"
#include "data/meta/ModDailyTask.h"
#include "data/player/GlobalData.h"
#include "engine/Element.h"
#include "engine/World.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "gameplay/props/PropsHub.h"
#include "support/LevelSupport.h"
#include "support/TestSupport.h"

namespace {

using game::GlobalData;
using game::PropsHub;
using Flags = GlobalData::BoosterFlags;
// Shows a booster panel to a booted player, taps its switches and checks what reaches GlobalData.
// A tap goes through the toggle's event to PropsHub, which sets the booster's static flag, its
// choice mark and the pause's mark. ChargeBoosters later reads those flags, takes from the stocks
// and moves the achievements and the daily task on. Booster values double as indexes 0 to 2
// throughout, so every array here must list no-fire, double coin and quick cook in that order.
constexpr auto kNoFire = GlobalData::NoFireBlackBooster;
constexpr auto kDouble = GlobalData::DoubleCoinBooster;
constexpr auto kQuick = GlobalData::QuickCookBooster;

// The flags are static and outlive both world and player, so they are cleared before and after
// each test.
void SwitchAllOff() {
  GlobalData::IsOpenNoFireBlack = GlobalData::IsOpenDoubleCoin = GlobalData::IsOpenQuickCook = false;
}

class BoostersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Taking the lowest number each time makes the choice of tasks repeatable. It has to be set
    // before LoadMeta runs.
    game::ModDailyTask::RandomSource = [](int lo, int) { return lo; };  // today's tasks include AsDivineHelp
    (*w_)->RegisterScene("Restaurant", nlohmann::json{{"format", 1}, {"roots", nlohmann::json::array()}});
    // The tests run inside the level scene, because a tap sets the pause's mark only there.
    ASSERT_TRUE((*w_)->LoadSceneImmediate("Restaurant"));
    player_ = std::make_unique<test::BootedPlayer>(*w_, 20401, 2);
    // If booting fails, this stops the setup and the test body is not run, so no test meets a null
    // gd_.
    ASSERT_TRUE(player_->booted());
    gd_ = player_->gd;
    SwitchAllOff();
    // The cast relies on the first props having the same numbers as the boosters.
    for (int b = 0; b < GlobalData::kBoosterCount; ++b) gd_->SetPropNum(static_cast<GlobalData::Prop>(b), 2);
    hub_ = MakeHub();
  }
  void TearDown() override {
    // Left to the destructor, the player would go first, being declared later. Here the world goes
    // first, and from then on gd_ and hub_ must not be used.
    w_.reset();
    player_.reset();
    SwitchAllOff();
    game::ModDailyTask::RandomSource = nullptr;
  }

  // A panel as the dialogs' templates build it: three switches with their lock and choice marks.
  PropsHub* MakeHub() {
    eng::Element* panel = eng::CreateElement("Props", true);
    auto* hub = panel->AddComponent<PropsHub>();
    // Pointers to the hub's own fields, so the loop below fills in the hub itself and not copies.
    eng::Ref<eng::ui::Toggle>* toggles[] = {&hub->NoFireToggle, &hub->DoubleCoinToggle,
                                            &hub->QuickCookToggle};
    eng::Ref<eng::ui::Text>* texts[] = {&hub->nofire, &hub->doubleCoin, &hub->quickCook};
    for (int i = 0; i < 3; ++i) {
      eng::Element* e = eng::CreateElement("Toggle" + std::to_string(i), true, panel);
      *toggles[i] = e->AddComponent<eng::ui::Toggle>();
      *texts[i] = eng::CreateElement("Num", true, e)->AddComponent<eng::ui::Text>();
      // Both marks start hidden and are found by name, so the names must be the hub's constants.
      eng::CreateElement(PropsHub::kChooseState, true, e)->SetActive(false);
      eng::CreateElement(PropsHub::kLockImg, true, e)->SetActive(false);
    }
    return hub;
  }
  eng::ui::Toggle* Switch(GlobalData::Booster b) const {
    eng::Ref<eng::ui::Toggle> all[] = {hub_->NoFireToggle, hub_->DoubleCoinToggle, hub_->QuickCookToggle};
    return all[b].get();
  }
  // Reads the mark's own state, so the answer does not depend on whether the panel around it is
  // active.
  bool Chosen(GlobalData::Booster b) const {
    return Switch(b)->element().FindChild(PropsHub::kChooseState)->activeSelf();
  }
  bool Locked(GlobalData::Booster b) const {
    return Switch(b)->element().FindChild(PropsHub::kLockImg)->activeSelf();
  }
  // A tap on a switch.
  void Tap(GlobalData::Booster b) { Switch(b)->set_isOn(!Switch(b)->isOn()); }
  // Needed before Achievement and DivineHelp, whose pointers are null until then.
  void LoadMeta() {
    achievements_ = eng::CreateElement("ModAchievement")->AddComponent<game::ModAchievement>();
    achievements_->Load();
    tasks_ = eng::CreateElement("ModDailyTask")->AddComponent<game::ModDailyTask>();
    tasks_->Load();
  }
  int Achievement(game::AchievementType type) { return achievements_->GetInfo(type)->Progress; }
  // The result of the search is used unchecked, which relies on the fixed random source putting
  // this task among today's.
  int DivineHelp() { return (*tasks_->dailyTaskInfos().find("AsDivineHelp"))->Progress; }
  std::vector<int> Stocks() const {
    return {gd_->SuperCookerNum(), gd_->IncomeDoubleNum(), gd_->QuickCookNum()};
  }

  std::unique_ptr<test::TestWorld> w_ = std::make_unique<test::TestWorld>();
  std::unique_ptr<test::BootedPlayer> player_;
  GlobalData* gd_ = nullptr;
  PropsHub* hub_ = nullptr;
  game::ModAchievement* achievements_ = nullptr;
  game::ModDailyTask* tasks_ = nullptr;
};

TEST_F(BoostersTest, SwitchesAreLockedBelowTheirUnlockLevels) {
  struct Case {
    int level;
    std::vector<bool> locked;
  };
  // The pair 11200 and 11201 pins the exact level of the first unlock. One hub goes through all
  // the levels, so each showing must work the locks out anew.
  for (const Case& c : {Case{10101, {true, true, true}}, Case{11200, {true, true, true}},
                        Case{11201, {false, true, true}}, Case{11901, {false, false, true}},
                        Case{20401, {false, false, false}}, Case{44001, {false, false, false}}}) {
    SCOPED_TRACE(c.level);
    hub_->ShwoProp(c.level);
    for (auto b : {kNoFire, kDouble, kQuick}) {
      EXPECT_EQ(Locked(b), c.locked[b]) << b;
      EXPECT_EQ(Switch(b)->interactable, !c.locked[b]) << b;
    }
  }
}

TEST_F(BoostersTest, StocksShowWhenShownAndAfterTheShopChangedThem) {
  gd_->SetPropNum(GlobalData::IncomeDouble, 0);
  gd_->SetPropNum(GlobalData::QuickCook, 12);
  hub_->ShwoProp(20401);
  EXPECT_EQ(hub_->nofire->text, "2");
  EXPECT_EQ(hub_->doubleCoin->text, "0");
  EXPECT_EQ(hub_->quickCook->text, "12");
  EXPECT_EQ(hub_->DoubleCoinNum, 0);

  gd_->SetPropNum(GlobalData::IncomeDouble, 5);
  ASSERT_EQ(PropsHub::Ins(), hub_);  // as the shop finds it when it closes
  // Reads the stocks again without a new showing, taking the text from 0 to 5.
  PropsHub::Ins()->UpdateNum();
  EXPECT_EQ(hub_->doubleCoin->text, "5");
}

TEST_F(BoostersTest, ASwitchWithStockTurnsItsBoosterOnAndOffAndMarksThePause) {
  hub_->ShwoProp(20401);
  for (auto b : {kNoFire, kDouble, kQuick}) {
    SCOPED_TRACE(b);
    static const char* kLogs[] = {"IsOpenNoFireBlack:", "IsOpenDoubleCoin:", "IsOpenQuickCook:"};
    // Cleared for each booster, so that each switch has to set the mark itself.
    gd_->isChooseInPause = false;
    // A new capture for each booster, so the messages checked below are those of its two taps
    // alone.
    test::LogCapture log;
    Tap(b);
    EXPECT_TRUE(GlobalData::BoosterFlag(b));
    EXPECT_TRUE(Chosen(b));
    EXPECT_TRUE(gd_->isChooseInPause);
    Tap(b);
    EXPECT_FALSE(GlobalData::BoosterFlag(b));
    EXPECT_FALSE(Chosen(b));
    EXPECT_EQ(log.Messages(),
              (std::vector<std::string>{std::string(kLogs[b]) + "True", std::string(kLogs[b]) + "False"}));
  }
  EXPECT_EQ(Stocks(), (std::vector<int>{2, 2, 2}));  // switching charges nothing; the level does
}

TEST_F(BoostersTest, WithNoneOwnedASwitchCannotTurnOnButCanStillTurnOff) {
  gd_->SetPropNum(GlobalData::IncomeDouble, 0);
  hub_->ShwoProp(20401);
  test::LogCapture log;
  // The tap turns the toggle on, the hub finds no stock and turns it back, so flag, toggle and
  // mark all end up off.
  Tap(kDouble);
  EXPECT_FALSE(GlobalData::IsOpenDoubleCoin);
  EXPECT_FALSE(Switch(kDouble)->isOn());  // springs back
  EXPECT_FALSE(Chosen(kDouble));
  EXPECT_TRUE(log.Contains("IsOpenDoubleCoin:False"));

  // Left on from an earlier level with its stock spent since.
  GlobalData::IsOpenQuickCook = true;
  gd_->SetPropNum(GlobalData::QuickCook, 0);
  hub_->ShwoProp(20401);
  EXPECT_TRUE(Switch(kQuick)->isOn());  // the panel shows what is on
  EXPECT_TRUE(Chosen(kQuick));
  // Turning off needs no stock: the check applies to turning on only.
  Tap(kQuick);
  EXPECT_FALSE(GlobalData::IsOpenQuickCook);
  EXPECT_FALSE(Chosen(kQuick));
}

TEST_F(BoostersTest, ShowingThePanelAgainListensToEachSwitchOnce) {
  hub_->ShwoProp(20401);
  hub_->ShwoProp(20401);  // the level-choice dialog shows it again on every resume
  for (auto b : {kNoFire, kDouble, kQuick}) EXPECT_EQ(Switch(b)->onValueChanged.listenerCount(), 1u) << b;
  test::LogCapture log;
  // With a second listener the same tap would be logged twice.
  Tap(kNoFire);
  EXPECT_EQ(log.Messages().size(), 1u);
}

TEST_F(BoostersTest, OnlyASwitchUsedInTheLevelSceneMarksThePause) {
  // Starts out true, so the test shows that a tap outside the level scene clears the mark and does
  // not merely leave it alone.
  gd_->isChooseInPause = true;
  // Has to come before the scene change, or the player's data would go with the old scene.
  eng::KeepAcrossScenes(&gd_->element());  // as the boot scene's player state is
  (*w_)->RegisterScene("Lobby", nlohmann::json{{"format", 1}, {"roots", nlohmann::json::array()}});
  ASSERT_TRUE((*w_)->LoadSceneImmediate("Lobby"));
  // The hub from the setup belonged to the previous scene, so hub_ is pointed at a new one.
  hub_ = MakeHub();  // the level-choice dialog's
  hub_->ShwoProp(20401);
  Tap(kNoFire);
  EXPECT_TRUE(GlobalData::IsOpenNoFireBlack);
  EXPECT_FALSE(gd_->isChooseInPause);
}

TEST_F(BoostersTest, TheHubEnabledLastIsTheOneTheShopRefreshes) {
  PropsHub* first = hub_;
  PropsHub* second = MakeHub();
  EXPECT_EQ(PropsHub::Ins(), second);
  // Switching the first hub off and on makes it the last one enabled, so it takes the place back
  // from the second.
  first->element().SetActive(false);
  first->element().SetActive(true);
  EXPECT_EQ(PropsHub::Ins(), first);
}

TEST_F(BoostersTest, ALevelChargesEachBoosterOnOnlyWhileItHasStock) {
  LoadMeta();
  struct Case {
    const char* what;
    Flags on;
    std::vector<int> stocksBefore;
    Flags alreadyCharged;
    std::vector<int> stocksAfter;
    Flags onAfter;
    int charged;
  };
  // In the third case no-fire is on with a stock of 0: it is switched off and not charged, while
  // double coin spends its last one and stays on. In the pause case two boosters were already paid
  // for, so only double coin drops, from 2 to 1.
  const Case cases[] = {
      {"none on", {false, false, false}, {2, 2, 2}, {}, {2, 2, 2}, {false, false, false}, 0},
      {"all on", {true, true, true}, {2, 2, 2}, {}, {1, 1, 1}, {true, true, true}, 3},
      {"on with none left", {true, true, false}, {0, 1, 2}, {}, {0, 0, 2}, {false, true, false}, 1},
      {"a pause: only what was off when it opened",
       {true, true, true},
       {2, 2, 2},
       {true, false, true},
       {2, 1, 2},
       {true, true, true},
       1},
  };
  // Kept outside the loop because progress adds up over the cases, ending at 1, 3 and 1 for the
  // achievements and 5 for the task.
  int achievements[3] = {0, 0, 0};
  int divineHelp = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (int b = 0; b < GlobalData::kBoosterCount; ++b) {
      // BoosterFlag returns a reference, so this writes the static flag itself.
      GlobalData::BoosterFlag(static_cast<GlobalData::Booster>(b)) = c.on[static_cast<size_t>(b)];
      gd_->SetPropNum(static_cast<GlobalData::Prop>(b), c.stocksBefore[static_cast<size_t>(b)]);
    }
    // Returns how many boosters were charged, which can be fewer than are on.
    EXPECT_EQ(gd_->ChargeBoosters(c.alreadyCharged), c.charged);
    EXPECT_EQ(Stocks(), c.stocksAfter);
    EXPECT_EQ(GlobalData::BoostersOn(), c.onAfter);
    for (int b = 0; b < 3; ++b)
      if (c.stocksAfter[static_cast<size_t>(b)] < c.stocksBefore[static_cast<size_t>(b)]) ++achievements[b];
    // The daily task counts every charge, whichever booster it was for, while each achievement
    // follows its own booster.
    divineHelp += c.charged;
    EXPECT_EQ(Achievement(game::AchievementType::UseSuperKitchenware), achievements[0]);
    EXPECT_EQ(Achievement(game::AchievementType::UseDoubleIncome), achievements[1]);
    EXPECT_EQ(Achievement(game::AchievementType::UseInstantCooking), achievements[2]);
    EXPECT_EQ(DivineHelp(), divineHelp);
  }
}

}  // namespace
