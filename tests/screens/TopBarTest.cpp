// The level HUD over the shipped HUD template and a few levels of its own: the clock and the customer
// counter with their sign, main-goal progress and the fill bar, the end of a timed level and the
// one-off timed-level tip.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/localization/LocalizedUtil.h"
#include "core/messaging/Messenger.h"
#include "data/DataController.h"
#include "data/player/GlobalData.h"
#include "data/player/GlobalSaveData.h"
#include "engine/Element.h"
#include "engine/Paths.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/SaveData.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "screens/restaurant/TopBar.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using game::GlobalData;
using game::TopBar;

// levelOutSide: key, main, sub, side goal, goals (coins, dishes, praise), diamonds, patience.
// restaurant_1: key, seconds, customers, one dish count, then the order, role and interval texts and
// the load type.
constexpr const char* kLevels = R"({"combo_reward": {"Values": []}, "levelOutSide": {"Values": [
    [10101, 1, 1, 0, 500, 0, 0, 3, 0],
    [10102, 1, 2, 2, 0, 3, 0, 3, 0],
    [10103, 1, 3, 0, 10, 0, 0, 3, 0],
    [10104, 1, 4, 3, 0, 0, 0, 3, 0],
    [10105, 1, 5, 1, 0, 0, 2, 3, 0],
    [10901, 9, 1, 0, 0, 2, 0, 3, 0]]},
  "restaurant_1": {"Values": [
    [10101, 0, 5, 1, "", "", "", 0],
    [10102, 5, 0, 1, "", "", "", 0],
    [10103, 2, 0, 1, "", "", "", 0],
    [10104, 0, 2, 1, "", "", "", 0],
    [10105, 60, 4, 1, "", "", "", 0],
    [10901, 30, 0, 1, "", "", "", 0]]},
  "restaurant_2": {"Values": []}, "restaurant_3": {"Values": []}, "restaurant_4": {"Values": []}})";

// SetUp writes each entry to a file named after its key. The levels under test are the rows of
// kLevels; the other sheets hold empty tables, apart from one unlock row.
std::map<std::string, std::string> Sheets() {
  return {
      {"levelOrderConfig", kLevels},
      {"levelUnlockConfig", R"({"restaurant_1": {"Values": [[10101, 1]]}, "restaurant_2": {"Values": []},
        "restaurant_3": {"Values": []}, "restaurant_4": {"Values": []}})"},
      {"ItemLvPriceValueImgConfig", R"({
        "PriceShow_1": {"Values": []}, "PriceShow_2": {"Values": []},
        "PriceShow_3": {"Values": []}, "PriceShow_4": {"Values": []},
        "NumberContent_1": {"Values": []}, "NumberContent_2": {"Values": []},
        "NumberContent_3": {"Values": []}, "NumberContent_4": {"Values": []},
        "PictureShow_1": {"Values": []}, "PictureShow_2": {"Values": []},
        "PictureShow_3": {"Values": []}, "PictureShow_4": {"Values": []}})"},
      {"DailySignRewardConfig", R"({"Daily": {"Values": []}})"},
      {"AchievementConfig", R"({"Achievement": {"Values": []}, "AchievementContent": {"Values": []},
        "DailyTask": {"Values": []}, "DailyTaskContent": {"Values": []}})"},
  };
}

class TopBarTest : public ::testing::Test {
 protected:
  // The order matters: the stores are installed before any component that may read them, and the
  // sheets lie on disk before DataController loads them. The world itself already exists, since w_
  // is built with the fixture.
  void SetUp() override {
    fs::create_directories(dir_.path() / "res/Data");
    for (const auto& [name, text] : Sheets())
      std::ofstream(dir_.path() / "res/Data" / (name + ".json")) << text;
    prefs_ = std::make_unique<eng::Prefs>(dir_.path() / "prefs.json");
    eng::Prefs::SetMain(prefs_.get());
    save_ = std::make_unique<eng::SaveData>(dir_.path() / "savedata.json");
    eng::SaveData::SetMain(save_.get());

    // The sheets come from the test's folder, everything else from the game's resources.
    eng::Resources::SetRoot(dir_.path() / "res");
    auto* dc = eng::CreateElement("Data")->AddComponent<game::DataController>();
    ASSERT_TRUE(dc->OnInit());
    // Start loads UI/TopBar through the same root, and the test's folder holds nothing but the
    // sheets.
    eng::Resources::SetRoot(eng::Paths::ResourcesDir());
    eng::Element* boot = eng::CreateElement("GlobalData");
    // Borrowed from the element; the pointer is stale once TearDown has reset the world.
    flags_ = boot->AddComponent<game::GlobalSaveData>();
    boot->AddComponent<GlobalData>()->OnInit();

    // The scale is static state, so a value left by one test would reach the next. TearDown sets
    // it back as well.
    eng::Time::set_timeScale(1);
    // The listener captures the fixture, which is why TearDown resets the messenger before
    // anything else.
    game::Messenger::AddListener(game::MessageId::SendMainGoalType,
                                 game::Callback<int>([this](int type) { sentGoalType_.push_back(type); }));
  }
  void TearDown() override {
    game::Messenger::Reset();
    eng::Time::set_timeScale(1);
    // The world goes while both stores are still installed, so components destroyed with it can
    // still reach them. The stores themselves live until the fixture is destroyed, after their
    // main pointers are cleared.
    w_.reset();
    eng::SaveData::SetMain(nullptr);
    eng::Prefs::SetMain(nullptr);
    GlobalData::CurrentLevel = 0;
  }

  // A fresh HUD from the shipped template, started on `level`, with its neighbours counted.
  TopBar* Start(int level) {
    // OnInit takes no argument, so the level has to be in place before it runs.
    GlobalData::CurrentLevel = level;
    auto* tmpl = eng::Resources::Load<eng::Template>("UI/TopBar");
    // The ASSERT macros need a function returning void, so a missing template is reported here and
    // handed back as null.
    EXPECT_NE(tmpl, nullptr);
    if (!tmpl) return nullptr;
    TopBar* hud = eng::Instantiate(*tmpl)->GetComponent<TopBar>();
    // The links are set before OnInit so that they are in place from the first frame. An earlier
    // HUD stays in the world and shares these counters, so a test that starts several has to clear
    // what it compares.
    hud->links.GameWin = [this] { ++wins_; };
    hud->links.ShowTimeLackDialog = [this] { ++timeLacks_; };
    hud->links.DoGoodModeTu = [this](int type, const eng::Vec3& pos, TopBar::Action finish) {
      tips_.push_back(type);
      tipPos_ = pos;
      // Kept rather than called, so that a test can decide when the player closes the tip.
      tipFinish_ = std::move(finish);
    };
    hud->OnInit();
    // Lets the messenger run once without stepping the world, so a 5 s level still reads "5" when
    // Start returns.
    game::Messenger::Update();
    return hud;
  }
  static std::string Nature(const TopBar& hud) { return hud.levelNature->text; }
  // Relies on the sign's text being the first child of the panel in the template.
  static std::string SignText(const TopBar& hud) {
    return hud.TimeOrPerson->GetChild(0)->GetComponent<eng::ui::Text>()->text;
  }
  // Tests take this height before the sign moves; a shown sign rests exactly one SignHeight lower.
  static float SignY(const TopBar& hud) { return hud.TimeOrPerson->transform().localPosition().y; }
  static float SignHeight(const TopBar& hud) { return hud.TimeOrPerson->rectTransform()->rect().height; }
  // The children stand in the order of the goal types, so the index can be compared directly with
  // the type the HUD reports.
  static int ActiveChild(const eng::Element& group) {
    int found = -1;
    for (size_t i = 0; i < group.childCount(); ++i)
      if (group.GetChild(i)->activeSelf()) found = found < 0 ? static_cast<int>(i) : -2;
    return found;  // -1 none, -2 several
  }
  // Counts 60 steps to the second. Adding 0.5 rounds to the nearest step, so a product just under
  // a whole number does not lose a frame: 0.3 s gives 18.5, cut to 18 steps.
  void Seconds(double s) { w_->Step(static_cast<int>(s * 60 + 0.5)); }

  // Declared first and so destroyed last, after the stores whose files lie in it.
  test::TempDir dir_;
  std::unique_ptr<test::TestWorld> w_ = std::make_unique<test::TestWorld>();
  std::unique_ptr<eng::Prefs> prefs_;
  std::unique_ptr<eng::SaveData> save_;
  game::GlobalSaveData* flags_ = nullptr;
  std::vector<int> sentGoalType_, tips_;
  eng::Vec3 tipPos_{0};
  TopBar::Action tipFinish_;
  int wins_ = 0, timeLacks_ = 0;
};

// The goal type is the position of the entry that is set among coins, dishes and praise. Level
// 10105 has 0, 0, 2 there, hence type 2 with target 2. Its row also has 60 seconds and 4
// customers, so both icons show while the number is the clock's.
TEST_F(TopBarTest, StartShowsTheLevelsGoalsAndAnnouncesTheMainGoal) {
  struct Case {
    int level, goalType, target, sideGoal;
    bool personIcon, timerIcon;
    std::string nature;
  };
  for (const Case& c : std::vector<Case>{{10101, 0, 500, 0, true, false, "5"},
                                         {10102, 1, 3, 2, false, true, "5"},
                                         {10105, 2, 2, 1, true, true, "60"}}) {
    SCOPED_TRACE(c.level);
    // The listener hears every HUD of the loop, so without this the list would also hold the
    // earlier levels' types.
    sentGoalType_.clear();
    TopBar* hud = Start(c.level);
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(hud->cutMainGoalType, c.goalType);
    EXPECT_EQ(hud->totalMainGoalNum, static_cast<float>(c.target));
    EXPECT_EQ(hud->CutMainGoalNumText->text, "/" + std::to_string(c.target));
    EXPECT_EQ(ActiveChild(*hud->mainGoalsTran), c.goalType);
    EXPECT_EQ(hud->SecondGoalType(), c.sideGoal);
    EXPECT_EQ(ActiveChild(*hud->SecondGoalsTran), c.sideGoal);
    EXPECT_EQ(hud->personIcon->activeSelf(), c.personIcon);
    EXPECT_EQ(hud->timerIcon->activeSelf(), c.timerIcon);
    EXPECT_EQ(hud->isTimeLevel, c.timerIcon);  // both counts set: a timed level
    EXPECT_EQ(Nature(*hud), c.nature);
    EXPECT_FALSE(hud->IsMainGoalFinish());
    EXPECT_EQ(sentGoalType_, std::vector<int>{c.goalType});
  }
}

// The checks fall between ticks, at 0.5, 1.5, 2.5, 4.8 and 5.8 s, so that small rounding in the
// summed frame times cannot change the number shown.
TEST_F(TopBarTest, TimedLevelCountsDownShowsTheSignAtThreeAndEndsByItsGoal) {
  for (bool goalMet : {false, true}) {
    SCOPED_TRACE(goalMet);
    // Both rounds run in one fixture, so the counts of the first would spoil the sums of the
    // second.
    wins_ = timeLacks_ = 0;
    TopBar* hud = Start(10102);  // 5 s, 3 dishes
    const float rest = SignY(*hud);
    // Meeting the goal early does not end the level: at 4.8 s neither callback has run, and the
    // goal is judged when the clock reaches 0.
    if (goalMet) hud->SetMainGoalDishType(3);
    Seconds(0.5);
    EXPECT_EQ(Nature(*hud), "5");
    Seconds(1);
    EXPECT_EQ(Nature(*hud), "4");
    EXPECT_FALSE(hud->IsSignShown());
    Seconds(1);
    EXPECT_EQ(Nature(*hud), "3");
    EXPECT_TRUE(hud->IsSignShown());
    EXPECT_EQ(SignText(*hud), game::LocalizedUtil::T("Time_Reach"));
    Seconds(0.3);
    // 0.3 s is enough for the slide to finish, so the panel is compared at its end position.
    EXPECT_FLOAT_EQ(SignY(*hud), rest - SignHeight(*hud));
    Seconds(2);
    EXPECT_EQ(Nature(*hud), "1");
    EXPECT_EQ(wins_ + timeLacks_, 0);
    Seconds(1);
    EXPECT_EQ(Nature(*hud), "0");
    EXPECT_EQ(wins_, goalMet ? 1 : 0);
    EXPECT_EQ(timeLacks_, goalMet ? 0 : 1);
    EXPECT_FALSE(hud->IsCountingDown());
    Seconds(3);  // the clock has stopped for good
    // A sum of 1 proves two things: the callback was not repeated, and the other one did not
    // follow.
    EXPECT_EQ(wins_ + timeLacks_, 1);
  }
}

TEST_F(TopBarTest, TheClockStandsStillWhileTheGameIsHeld) {
  TopBar* hud = Start(10105);  // 60 s
  // The extra 0.1 s keeps the checks clear of the tick. After the hold the clock has run 2.1 s and
  // reads 58; had the held 5 s counted, it would read 53.
  Seconds(1.1);
  EXPECT_EQ(Nature(*hud), "59");
  // The world is still stepped for 300 frames below, so the countdown has to follow scaled time,
  // not the number of frames.
  eng::Time::set_timeScale(0);
  Seconds(5);
  EXPECT_EQ(Nature(*hud), "59");
  eng::Time::set_timeScale(1);
  Seconds(1);
  EXPECT_EQ(Nature(*hud), "58");
  hud->SetCutLeftPersonNum();  // arrivals are not counted against the clock
  EXPECT_EQ(hud->cutPersonNum, 4);
}

// The sign belongs to the moment the clock comes down to 3. A clock starting at 2 does not pass
// it, but time granted later can.
TEST_F(TopBarTest, ALevelStartingBelowThreeSecondsNeverShowsTheSign) {
  TopBar* hud = Start(10103);  // 2 s, coin goal missed
  const float rest = SignY(*hud);
  Seconds(2.2);
  EXPECT_EQ(Nature(*hud), "0");
  EXPECT_FALSE(hud->IsSignShown());
  EXPECT_EQ(timeLacks_, 1);

  // Granted time after the time-out: the sign was never shown, so the panel must stay where it is.
  hud->OnAdd10Seconds(4);
  // Half a second is long enough for a wrong slide back to show, which would leave the panel above
  // its resting height, and too short for the first tick.
  Seconds(0.5);
  EXPECT_FLOAT_EQ(SignY(*hud), rest);
  EXPECT_EQ(Nature(*hud), "4");
  EXPECT_TRUE(hud->IsCountingDown());
  Seconds(1);
  EXPECT_EQ(Nature(*hud), "3");
  EXPECT_TRUE(hud->IsSignShown());
  hud->SetMainGoalCoinType(10);
  // 1.5 s of the granted 4 are used, so 3 more pass the end. The coin goal is now met, and this
  // second ending is a win.
  Seconds(3);
  EXPECT_EQ(wins_, 1);
}

// On a running clock the grant is added, 60 + 10. A second countdown started by the grant would
// take off two a second and read 66 after 2.1 s instead of 68.
TEST_F(TopBarTest, GrantedTimeWhileTheClockRunsKeepsOneClock) {
  TopBar* hud = Start(10105);
  hud->OnAdd10Seconds(10);
  EXPECT_EQ(Nature(*hud), "70");
  Seconds(2.1);
  EXPECT_EQ(Nature(*hud), "68");
}

TEST_F(TopBarTest, CustomerCounterShowsCloseForTheLastAndGrantsReplaceTheCount) {
  TopBar* hud = Start(10101);  // 5 customers
  const float rest = SignY(*hud);
  // Four arrivals take 5 down to 1, the last value without the sign.
  for (int i = 0; i < 4; ++i) hud->SetCutLeftPersonNum();
  EXPECT_EQ(Nature(*hud), "1");
  EXPECT_FALSE(hud->IsSignShown());
  hud->SetCutLeftPersonNum();
  EXPECT_EQ(Nature(*hud), "0");
  EXPECT_TRUE(hud->IsSignShown());
  EXPECT_EQ(SignText(*hud), game::LocalizedUtil::T("Close"));
  hud->SetCutLeftPersonNum();  // one more arrival at 0
  // The count stops at 0 instead of going to -1.
  EXPECT_EQ(hud->cutPersonNum, 0);
  Seconds(0.3);
  EXPECT_FLOAT_EQ(SignY(*hud), rest - SignHeight(*hud));

  hud->OnAddCustomerNum(3);
  EXPECT_EQ(Nature(*hud), "3");
  // The state changes at once, while the panel needs the following 0.3 s to slide back.
  EXPECT_FALSE(hud->IsSignShown());
  Seconds(0.3);
  EXPECT_FLOAT_EQ(SignY(*hud), rest);
  EXPECT_EQ(wins_ + timeLacks_, 0);  // a customer level ends through its order slots
}

TEST_F(TopBarTest, CoinGoalCountsCoinsAndFillsTheBarPastFull) {
  TopBar* hud = Start(10101);  // 500 coins
  // Dishes and praise do not count towards a coin goal, so the progress is still 0 after both.
  hud->SetMainGoalDishType(4);
  hud->SetMainGoalPraiseType(4);
  EXPECT_EQ(hud->CutMainGoalNum(), 0);
  hud->SetMainGoalCoinType(120);
  Seconds(0.1);  // a second report while the first fill still runs
  hud->SetMainGoalCoinType(400);
  EXPECT_EQ(hud->CutMainGoalProgress->text, "520");
  Seconds(0.4);
  // The fill ends at the value for the sum, 120 + 400 over 500, so 1.04. The interrupted first
  // fill was heading for 0.24 and must not win, and the bar is not cut at 1.
  EXPECT_NEAR(hud->mainGoalFillBar->fillAmount, 520.f / 500.f, 1e-4);
  EXPECT_TRUE(hud->IsMainGoalFinish());
  EXPECT_EQ(hud->GameoverCoinNum(), 520);
}

// Coins go into two sums. With a dish goal the 80 coins leave the goal's progress at 0 but still
// appear in GameoverCoinNum.
TEST_F(TopBarTest, DishGoalCountsCoinsOnlyForTheLevelsPay) {
  TopBar* hud = Start(10102);  // 3 dishes
  hud->SetMainGoalCoinType(80);
  hud->SetMainGoalPraiseType(1);
  EXPECT_EQ(hud->CutMainGoalNum(), 0);
  EXPECT_EQ(hud->GameoverCoinNum(), 80);
  hud->SetMainGoalDishType(1);
  hud->SetMainGoalDishType(1);
  EXPECT_EQ(hud->CutMainGoalProgress->text, "2");
  EXPECT_FALSE(hud->IsMainGoalFinish());
  hud->SetMainGoalDishType(1);
  EXPECT_TRUE(hud->IsMainGoalFinish());
  Seconds(0.4);
  EXPECT_FLOAT_EQ(hud->mainGoalFillBar->fillAmount, 1.f);
}

TEST_F(TopBarTest, ALevelWithoutAGoalIsMetFromTheStartAndKeepsASaneBar) {
  TopBar* hud = Start(10104);  // every goal entry 0, side goal 3
  EXPECT_EQ(hud->cutMainGoalType, 0);
  EXPECT_EQ(hud->totalMainGoalNum, 0.f);
  // Type 0 is also what a coin level reports, so the type alone does not tell that there is no
  // goal; the missing icon and the target of 0 do.
  EXPECT_EQ(ActiveChild(*hud->mainGoalsTran), -1);
  EXPECT_TRUE(hud->IsMainGoalFinish());
  EXPECT_EQ(hud->SecondGoalType(), 3);
  // 30 coins over a target of 0 would divide by zero.
  hud->SetMainGoalCoinType(30);
  Seconds(0.4);
  EXPECT_FLOAT_EQ(hud->mainGoalFillBar->fillAmount, 1.f);  // not infinite
  EXPECT_EQ(hud->GameoverCoinNum(), 30);
}

TEST_F(TopBarTest, ALevelMissingFromTheSheetsIsLoggedAndCountsNothing) {
  // Opened before Start, because the message comes while the HUD starts.
  test::LogCapture log;
  TopBar* hud = Start(19999);
  EXPECT_TRUE(log.Contains("19999"));
  EXPECT_FALSE(hud->isTimeLevel);
  EXPECT_EQ(Nature(*hud), "0");
  EXPECT_EQ(hud->SecondGoalType(), 0);
  // The target stays 0, so the goal counts as met, as in a level whose goal entries are all 0.
  EXPECT_TRUE(hud->IsMainGoalFinish());
}

// Checks lie at 4.8 and 5.2 s, either side of the five seconds.
TEST_F(TopBarTest, TheTimedLevelTipComesFiveSecondsInOnlyUntilItWasClosed) {
  TopBar* hud = Start(10901);
  Seconds(4.8);
  EXPECT_TRUE(tips_.empty());
  Seconds(0.4);
  // Stops the test if no tip came, since tipFinish_ would then hold nothing to call.
  ASSERT_EQ(tips_, std::vector<int>{TopBar::kTimeModeGuidance});
  EXPECT_EQ(tipPos_, hud->timerIcon->transform().position());
  EXPECT_FALSE(flags_->IsFinishTimeMode());  // stored only when the player closes it
  tipFinish_();
  EXPECT_TRUE(flags_->IsFinishTimeMode());

  tips_.clear();
  // A new HUD has to find the stored flag. The first one is still in the world and must stay
  // silent too.
  Start(10901);
  Seconds(6);
  EXPECT_TRUE(tips_.empty());

  // With the flag cleared, it is the level and not the flag that keeps the tip away.
  flags_->SetIsFinishTimeMode(false);
  Start(10105);  // another timed level never shows it
  Seconds(6);
  EXPECT_TRUE(tips_.empty());
}

TEST_F(TopBarTest, TheOrderCanvasReachesTheHudByName) {
  GlobalData::CurrentLevel = 10101;
  // Built without Start, because OnInit itself has to be reached through its name here.
  TopBar* hud = eng::Instantiate(*eng::Resources::Load<eng::Template>("UI/TopBar"))->GetComponent<TopBar>();
  for (const char* m : {"OnInit", "SetCutLeftPersonNum"}) {
    const eng::MethodInfo* info = hud->typeInfo().FindMethod(m);
    ASSERT_NE(info, nullptr) << m;
    // The methods are invoked with an empty argument list, so they must take no parameters.
    EXPECT_TRUE(info->params.empty()) << m;
    info->invoke(*hud, {});
  }
  // The 5 customers of level 10101 less one arrival, which shows that both calls took effect.
  EXPECT_EQ(hud->cutPersonNum, 4);
}

}  // namespace
