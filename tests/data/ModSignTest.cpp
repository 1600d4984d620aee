// The seven-day sign-in: which day a program start makes claimable from the calendar days since the
// last claim, missed days, the week restart, claims, the saved state and the dialog one second later.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "core/security/PrefsStoreAES.h"
#include "core/util/TimeUtil.h"
#include "core/util/Utils.h"
#include "data/meta/ModSign.h"
#include "data/player/GlobalData.h"
#include "data/player/GlobalSaveData.h"
#include "engine/Element.h"
#include "engine/Paths.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/SaveData.h"
#include "engine/ui/Canvas.h"
#include "screens/lobby/DailyBonusDialog.h"
#include "screens/lobby/LobbyUIMod.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using game::ModSign;
using game::SignState;
using game::TimeUtil;
using KelmPlugin::Security::PrefsStoreAES;

constexpr std::int64_t kDay = 86400;
// 2030-03-14 and 2039-09-10 (UTC), either side of the 32-bit limit of 2038.
constexpr std::int64_t kBefore2038 = 1'900'000'000;
constexpr std::int64_t kAfter2038 = 2'200'000'000;
// Central European time with its clock changes, written out so no zone database is needed.
constexpr const char* kCentralEurope = "CET-1CEST,M3.5.0,M10.5.0/3";

class ModSignTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const char* tz = std::getenv("TZ")) savedTz_ = tz;
    SetZone("UTC0");
    fs::create_directories(dir_.path() / "res/UI");
    for (const char* f : {"AESKey.asset", "config.json", "UI/AlphaBG.tmpl.json"})
      fs::copy_file(eng::Paths::ResourcesDir() / f, dir_.path() / "res" / f);
    std::ofstream(dir_.path() / "res/UI/DailyBonusDialog.tmpl.json")
        << R"({"format": 1, "root": {"name": "DailyBonusDialog", "components": [{"type": "DailyBonusDialog"}]}})";
    eng::Resources::SetRoot(dir_.path() / "res");
    TimeUtil::SetClock([this] { return now_; });
    prefs_ = std::make_unique<eng::Prefs>(dir_.path() / "prefs.json");
    eng::Prefs::SetMain(prefs_.get());
    save_ = std::make_unique<eng::SaveData>(dir_.path() / "savedata.json");
    eng::SaveData::SetMain(save_.get());
    eng::Element* e = eng::CreateElement("GlobalData");
    e->AddComponent<game::GlobalSaveData>();
    gd_ = e->AddComponent<game::GlobalData>();
    gd_->OnInit();
    gd_->SetIsFinishGuidance(true);
  }
  void TearDown() override {
    world_.reset();
    TimeUtil::SetClock(nullptr);
    eng::SaveData::SetMain(nullptr);
    eng::Prefs::SetMain(nullptr);
    eng::Resources::SetRoot(eng::Paths::ResourcesDir());
    if (savedTz_)
      setenv("TZ", savedTz_->c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }

  static void SetZone(const char* tz) {
    setenv("TZ", tz, 1);
    tzset();
  }
  // Unix seconds of a local wall-clock time in the current zone.
  static std::int64_t Local(int year, int month, int day, int hour, int minute) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_isdst = -1;
    return static_cast<std::int64_t>(std::mktime(&t));
  }

  // The stored state a program start finds; days as one digit per day ("2100000").
  void Seed(std::int64_t lastSign, int todayNum, const std::string& days, std::int64_t refreshTime) {
    PrefsStoreAES::SetLong("LastSignTime", lastSign);
    PrefsStoreAES::SetInt("TodaySignNum", todayNum);
    PrefsStoreAES::SetLong("RefreshTime", refreshTime);
    auto week = KelmPlugin::Data::Json::JObject::New();
    for (int d = 0; d < 7; ++d) week->Set(std::to_string(d), days[static_cast<size_t>(d)] - '0');
    game::Utils::SaveJson("SevenDaysSign", week);
  }
  // A program start: a fresh module under its own element, loaded.
  ModSign* Start() {
    if (mod_) eng::DestroyImmediate(&mod_->element());
    mod_ = eng::CreateElement("ModSign")->AddComponent<ModSign>();
    mod_->Load();
    return mod_;
  }
  static std::string Days(const ModSign& m) {
    std::string s;
    for (int d = 0; d < 7; ++d) s += static_cast<char>('0' + static_cast<int>(m.StateOf(d)));
    return s;
  }
  // Whether the sign-in dialog is the lobby's top screen.
  bool DialogShown() const {
    auto top = lobby_ ? lobby_->TopGroup() : nullptr;
    return top && top->size() == 2 && (*top)[1].Instance &&
           (*top)[1].Instance->GetComponent<game::DailyBonusDialog>() != nullptr;
  }
  void MakeLobby() {
    eng::Element* e = eng::CreateElement("Lobby", true);
    e->AddComponent<eng::ui::Canvas>();
    lobby_ = e->AddComponent<game::LobbyUIMod>();
  }

  std::unique_ptr<test::TestWorld> world_ = std::make_unique<test::TestWorld>();
  test::TempDir dir_;
  std::optional<std::string> savedTz_;
  std::unique_ptr<eng::Prefs> prefs_;
  std::unique_ptr<eng::SaveData> save_;
  std::int64_t now_ = kBefore2038;
  game::GlobalData* gd_ = nullptr;
  ModSign* mod_ = nullptr;
  game::LobbyUIMod* lobby_ = nullptr;
};

TEST_F(ModSignTest, DayStartMovesTheMarkByCalendarDaysSinceTheLastClaim) {
  struct Case {
    const char* what;
    std::int64_t claimAgo;  // seconds before today's midnight; 0 for never
    int todayNum;
    const char* before;
    const char* after;
    int todayAfter;
  };
  const Case cases[] = {
      {"first start ever", 0, 0, "0000000", "1000000", 0},
      {"day 0 claimed just before midnight", 1, 0, "2000000", "2100000", 1},
      {"day 0 claimed just after the previous midnight", kDay - 1, 0, "2000000", "2100000", 1},
      {"day 2 claimed three days ago, day 3 missed", 2 * kDay + 3600, 3, "2221000", "2223010", 5},
      {"day 1 claimed five days ago reaches day 6", 4 * kDay + 60, 1, "2200000", "2200001", 6},
      {"day 2 claimed five days ago runs past the week", 4 * kDay + 60, 2, "2220000", "1000000", 0},
      {"day 6 claimed yesterday wraps the week", 60, 6, "2222222", "1000000", 0},
      {"restarted week left unclaimed", kDay + 60, 0, "1000000", "3000000", 0},
  };
  for (const std::int64_t base : {kBefore2038, kAfter2038}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (base == kAfter2038 ? " (after 2038)" : ""));
      now_ = base;
      const std::int64_t today = TimeUtil::TodayStamp();
      Seed(c.claimAgo ? today - c.claimAgo : 0, c.todayNum, c.before, today - kDay);
      PrefsStoreAES::SetInt("IsDoubleSign", 0);
      ModSign* m = Start();
      EXPECT_EQ(Days(*m), c.after);
      EXPECT_EQ(m->TodayNum, c.todayAfter);
      EXPECT_EQ(m->CanSign(), std::string(c.after).find('1') != std::string::npos);
      EXPECT_EQ(m->RefreshTime(), today);
      EXPECT_EQ(m->RewardMagnification(), 2);
      // The day states wait for Save.
      EXPECT_EQ(PrefsStoreAES::GetInt("TodaySignNum"), c.todayNum);
    }
  }
}

TEST_F(ModSignTest, DaysAreCalendarDaysAcrossClockChanges) {
  SetZone(kCentralEurope);
  // 27 October 2030 has 25 hours: a claim at 00:30 is one calendar day before the 28th, though more
  // than 24 hours before its midnight. 30 March 2030 to 1 April is two days with only 23.5 hours left.
  struct Case {
    std::int64_t claim, now;
    const char* after;
  } const cases[] = {
      {Local(2030, 10, 27, 0, 30), Local(2030, 10, 28, 9, 0), "2100000"},
      {Local(2030, 3, 30, 23, 30), Local(2030, 4, 1, 9, 0), "2010000"},
  };
  for (const Case& c : cases) {
    now_ = c.now;
    Seed(c.claim, 0, "2000000", 0);
    EXPECT_EQ(Days(*Start()), c.after);
  }
}

TEST_F(ModSignTest, AClaimCountsOncePerDayAndSurvivesARestart) {
  ModSign* m = Start();  // first start: day 0 claimable
  const std::int64_t claim = now_;
  m->SetLastSignTime(claim);
  m->SetLastSignTime(claim + 60);
  EXPECT_EQ(Days(*m), "2000000");
  EXPECT_EQ(m->LastSignTime(), claim);
  EXPECT_EQ(PrefsStoreAES::GetLong("LastSignTime"), claim);
  EXPECT_FALSE(m->CanSign());
  EXPECT_FALSE(m->IsFullSign());
  m->Save();

  // The next morning day 1 is claimable; the saved week came back.
  now_ = TimeUtil::TodayStamp() + kDay + 8 * 3600;
  m = Start();
  EXPECT_EQ(Days(*m), "2100000");
  m->SetLastSignTime(now_);
  EXPECT_EQ(Days(*m), "2200000");
}

TEST_F(ModSignTest, AFullWeekIsFullUntilTheNextDayStart) {
  const std::int64_t today = TimeUtil::TodayStamp();
  Seed(today - 60, 5, "2222220", today - kDay);
  ModSign* m = Start();
  ASSERT_EQ(m->TodayNum, 6);
  m->SetLastSignTime(now_);
  EXPECT_TRUE(m->IsFullSign());
}

TEST_F(ModSignTest, TheDialogOpensOneSecondAfterAStartWithAClaimableDay) {
  MakeLobby();
  Start();
  world_->Step(50);  // 0.83 s
  EXPECT_FALSE(DialogShown());
  world_->Step(20);
  EXPECT_TRUE(DialogShown());
}

TEST_F(ModSignTest, TheDialogWaitsForTheEndOfTheTutorial) {
  MakeLobby();
  gd_->SetIsFinishGuidance(false);
  ModSign* m = Start();
  world_->Step(120);
  EXPECT_TRUE(m->CanSign());
  EXPECT_FALSE(DialogShown());
}

TEST_F(ModSignTest, LaterStartsOnTheSameDay) {
  MakeLobby();
  ModSign* m = Start();
  world_->Step(70);
  ASSERT_TRUE(DialogShown());
  lobby_->Back(true);
  PrefsStoreAES::SetInt("IsDoubleSign", 1);  // a plain claim was paid...
  m->Save();                                 // ...but the module was saved before it was recorded

  // Not claimed: no second advance, the multiplier stays, the dialog comes again.
  now_ += 3600;
  m = Start();
  EXPECT_EQ(Days(*m), "1000000");
  EXPECT_EQ(m->RewardMagnification(), 1);
  world_->Step(70);
  EXPECT_TRUE(DialogShown());
  lobby_->Back(true);

  // Claimed: the start stops and shows nothing.
  m->SetLastSignTime(now_);
  m->Save();
  now_ += 3600;
  m = Start();
  EXPECT_EQ(Days(*m), "2000000");
  world_->Step(120);
  EXPECT_FALSE(DialogShown());
}

TEST_F(ModSignTest, AClockSetBackBeforeTheLastClaimChangesNothing) {
  MakeLobby();
  const std::int64_t today = TimeUtil::TodayStamp();
  // Claimed day 3 "tomorrow", then the clock went back a day.
  Seed(today + kDay + 600, 3, "2222000", today + kDay);
  ModSign* m = Start();
  EXPECT_EQ(Days(*m), "2222000");
  EXPECT_EQ(m->TodayNum, 3);
  EXPECT_EQ(m->RefreshTime(), today + kDay);
  m->SetLastSignTime(now_);
  EXPECT_EQ(m->LastSignTime(), today + kDay + 600);
  world_->Step(120);
  EXPECT_FALSE(DialogShown());

  // Two days on, the week goes on from day 3.
  now_ = today + 2 * kDay + 600;
  EXPECT_EQ(Days(*Start()), "2222100");
}

TEST_F(ModSignTest, ADamagedWeekReadsAsUnclaimed) {
  const std::int64_t today = TimeUtil::TodayStamp();
  for (const char* stored : {"5", "[2, 2, 2]", "not json", R"({"0": 9, "1": "x", "2": -1})"}) {
    SCOPED_TRACE(stored);
    Seed(today - 60, 0, "0000000", today - kDay);
    PrefsStoreAES::SetString("SevenDaysSign", stored);
    ModSign* m = Start();
    EXPECT_EQ(Days(*m), "0000000");
    EXPECT_EQ(m->signInfos().size(), 7u);
    m->Save();
    EXPECT_EQ(PrefsStoreAES::GetString("SevenDaysSign"), R"({"0":0,"1":0,"2":0,"3":0,"4":0,"5":0,"6":0})");
  }
}

TEST(DailyBonusDialogTest, WithoutALobbyModuleShowOnlyLogs) {
  test::TestWorld w;
  test::LogCapture logs;
  game::DailyBonusDialog::Show();
  EXPECT_TRUE(logs.Contains("no lobby module"));
}

}  // namespace
