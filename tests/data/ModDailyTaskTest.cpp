// The daily tasks over a hand-made task sheet, a scripted random source and a stepped clock: the draw and
// the day change, progress and the completion event, claims, refreshes and the stored JSON.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/json/JToken.h"
#include "core/security/MD5Util.h"
#include "core/security/PrefsStoreAES.h"
#include "core/util/TimeUtil.h"
#include "data/DataController.h"
#include "data/meta/ModDailyTask.h"
#include "data/meta/RedPointController.h"
#include "data/player/Analytics.h"
#include "data/player/GlobalData.h"
#include "data/player/GlobalSaveData.h"
#include "engine/Element.h"
#include "engine/Paths.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "screens/common/ModController.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
namespace J = KelmPlugin::Data::Json;
using game::DailyTaskType;
using game::ModDailyTask;
using KelmPlugin::Security::PrefsStoreAES;
using T = DailyTaskType;

// Noon of 2039-05-03 (UTC), past the 32-bit end of time.
constexpr int64_t kNoon = 2'188'209'600;
constexpr int64_t kDay = 86'400;

// The writer's compact text of a document, member order kept.
std::string Compact(const char* json) {
  return J::JToken::Parse(json)->ToString();
}

class ModDailyTaskTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(dir_.path() / "res");
    for (const char* f : {"AESKey.asset", "config.json"})
      fs::copy_file(eng::Paths::ResourcesDir() / f, dir_.path() / "res" / f);
    eng::Resources::SetRoot(dir_.path() / "res");
    game::TimeUtil::SetClock([this] { return now_; });
    game::Analytics::SetSink([this](const std::string& id, const game::Analytics::Params& p) {
      std::string line = id;
      for (const auto& [k, v] : p) line += ":" + k + "=" + v;
      events_.push_back(line);
    });
    ModDailyTask::RandomSource = [this](int lo, int hi) {
      ranges_.emplace_back(lo, hi);
      if (draws_.empty()) return lo;
      const int v = draws_.front();
      draws_.pop_front();
      return v;
    };
    ModDailyTask::ShowTaskScreen = [this] { ++reopened_; };
    Open();
  }
  void TearDown() override {
    world_.reset();
    ModDailyTask::RandomSource = nullptr;
    ModDailyTask::ShowTaskScreen = nullptr;
    game::Analytics::SetSink(nullptr);
    game::TimeUtil::SetClock(nullptr);
    eng::Prefs::SetMain(nullptr);
    eng::Resources::SetRoot(eng::Paths::ResourcesDir());
  }

  // The stores, a sheet with a row for each kind in `kinds` (sheet order 1..7 by default), the module.
  void Open(std::vector<int> kinds = {1, 2, 3, 4, 5, 6, 7}) {
    prefs_ = std::make_unique<eng::Prefs>(dir_.path() / "prefs.json");
    eng::Prefs::SetMain(prefs_.get());
    auto* dc = eng::CreateElement("Data")->AddComponent<game::DataController>();
    for (int k : kinds)
      dc->DailyTaskDict.emplace(
          k, game::DailyTaskData({k, 10, 20, 30, 5 + k},
                                 {"DESC_" + std::to_string(k), "", "NAME_" + std::to_string(k), ""}));
    mod_ = eng::CreateElement("Mods")->AddComponent<ModDailyTask>();
  }
  // A new run over the same files.
  void Restart(std::vector<int> kinds = {1, 2, 3, 4, 5, 6, 7}) {
    ASSERT_TRUE(prefs_->Flush());
    world_.reset();
    world_ = std::make_unique<test::TestWorld>();
    Open(std::move(kinds));
  }
  // The lobby's badge holder; returns its achievements badge.
  eng::Element* AddBadges() {
    auto* rp = eng::CreateElement("Badges")->AddComponent<game::RedPointController>();
    eng::Element* badge = eng::CreateElement("AchievementPoint");
    badge->SetActive(false);
    rp->AchievementPoint = eng::Ref<eng::Element>(badge);
    return badge;
  }
  void LoadWith(std::deque<int> draws) {
    draws_ = std::move(draws);
    ranges_.clear();
    mod_->Load();
  }
  std::vector<std::pair<T, int>> Picks() const {
    std::vector<std::pair<T, int>> out;
    for (const auto& [type, pick] : mod_->TodayTask) out.emplace_back(type, pick.Level);
    return out;
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (const auto& [name, info] : mod_->dailyTaskInfos()) out.push_back(name);
    return out;
  }
  game::DailyTaskInfo& Info(const char* name) { return **mod_->dailyTaskInfos().find(name); }
  J::JRef<J::JToken> Stored(const char* key) { return J::JToken::Parse(PrefsStoreAES::GetString(key)); }

  std::unique_ptr<test::TestWorld> world_ = std::make_unique<test::TestWorld>();
  test::TempDir dir_;
  std::unique_ptr<eng::Prefs> prefs_;
  ModDailyTask* mod_ = nullptr;
  int64_t now_ = kNoon;
  std::deque<int> draws_;
  std::vector<std::pair<int, int>> ranges_;
  std::vector<std::string> events_;
  int reopened_ = 0;
};

TEST_F(ModDailyTaskTest, FirstStartDrawsFourConsecutiveKinds) {
  // d, then one difficulty per pick.
  LoadWith({5, 2, 0, 1, 2});
  EXPECT_EQ(Picks(),
            (std::vector<std::pair<T, int>>{
                {T::HeartyDishes, 2}, {T::GainALot, 0}, {T::PassImmediately, 1}, {T::SpendLittleMoney, 2}}));
  EXPECT_EQ(ranges_, (std::vector<std::pair<int, int>>{{1, 8}, {0, 3}, {0, 3}, {0, 3}, {0, 3}}));
  // Tasks follow the sheet's order, each at progress 0 with its pick's difficulty.
  EXPECT_EQ(Names(),
            (std::vector<std::string>{"PassImmediately", "SpendLittleMoney", "HeartyDishes", "GainALot"}));
  EXPECT_EQ(Info("HeartyDishes").Level, 2);
  EXPECT_EQ(Info("HeartyDishes").Progress, 0);
  EXPECT_EQ(Info("HeartyDishes").Targt(), 30);
  EXPECT_EQ(Info("HeartyDishes").Reward(), 11);
  EXPECT_EQ(Info("HeartyDishes").DetailTitle(), "DESC_6");
  EXPECT_FALSE(mod_->ShowRedPoint());
  // The draw is stored with its stamp, so a run that ends before its first save keeps the day's tasks.
  EXPECT_EQ(PrefsStoreAES::GetLong("FlushTask"), kNoon);
  EXPECT_TRUE(Stored("TodayTask")["HeartyDishes"]->IsObject());
  EXPECT_EQ(Stored("TodayTaskInfo")["HeartyDishes"]["Level"]->AsInt(), 2);
  Restart();
  LoadWith({});
  EXPECT_EQ(Names(),
            (std::vector<std::string>{"PassImmediately", "SpendLittleMoney", "HeartyDishes", "GainALot"}));

  // Every start kind wraps round the seven kinds.
  const std::vector<std::pair<int, std::vector<T>>> cases = {
      {1, {T::SpendLittleMoney, T::PraiseConstantly, T::FullPocket, T::AsDivineHelp}},
      {4, {T::AsDivineHelp, T::HeartyDishes, T::GainALot, T::PassImmediately}},
      {7, {T::PassImmediately, T::SpendLittleMoney, T::PraiseConstantly, T::FullPocket}},
  };
  for (const auto& [d, kinds] : cases) {
    PrefsStoreAES::SetLong("FlushTask", 0);
    LoadWith({d});
    std::vector<T> got;
    for (const auto& [type, level] : Picks()) got.push_back(type);
    EXPECT_EQ(got, kinds) << "d=" << d;
    EXPECT_EQ(mod_->dailyTaskInfos().size(), 4u) << "a reload must not stack a second day";
  }
}

TEST_F(ModDailyTaskTest, SameDayRestoresSavedTasksAndNextDayDrawsAgain) {
  LoadWith({5, 2, 0, 1, 2});
  mod_->AddProgress(T::GainALot, 12);     // target 10: complete
  mod_->AddProgress(T::HeartyDishes, 4);  // target 30: open
  mod_->AddProgress(T::PassImmediately, 20);
  ASSERT_TRUE(Info("PassImmediately").Finish());
  mod_->Save();

  // Later the same day: nothing is drawn and the saved state comes back, the unclaimed complete task
  // lighting the badge again.
  now_ = kNoon + 3 * 3600;
  Restart();
  LoadWith({});
  EXPECT_TRUE(ranges_.empty());
  EXPECT_EQ(Picks(),
            (std::vector<std::pair<T, int>>{
                {T::HeartyDishes, 2}, {T::GainALot, 0}, {T::PassImmediately, 1}, {T::SpendLittleMoney, 2}}));
  EXPECT_EQ(Info("GainALot").Progress, 12);
  EXPECT_EQ(Info("HeartyDishes").Progress, 4);
  EXPECT_EQ(Info("PassImmediately").Level, 101);
  ASSERT_EQ(mod_->completeInfo().size(), 1u);
  EXPECT_EQ(mod_->completeInfo()[0].get(), &Info("GainALot"));
  EXPECT_EQ(PrefsStoreAES::GetLong("FlushTask"), kNoon);

  // The first start at or after the next local midnight draws a new day at progress 0.
  const int64_t midnight = game::TimeUtil::LocalMidnight(kNoon + kDay);
  for (const int64_t at : {midnight - 1, midnight}) {
    now_ = at;
    Restart();
    LoadWith({1, 0, 0, 0, 0});
    const bool expectNew = at == midnight;
    EXPECT_EQ(!ranges_.empty(), expectNew) << at;
    if (!expectNew) continue;
    EXPECT_EQ(Names(), (std::vector<std::string>{"SpendLittleMoney", "PraiseConstantly", "FullPocket",
                                                 "AsDivineHelp"}));
    for (const auto& [name, info] : mod_->dailyTaskInfos()) EXPECT_EQ(info->Progress, 0) << name;
    EXPECT_FALSE(mod_->ShowRedPoint());
    EXPECT_EQ(PrefsStoreAES::GetLong("FlushTask"), midnight);
  }
  // Drawn in the very second of midnight: a later start that day keeps the draw.
  mod_->AddProgress(T::FullPocket, 3);
  mod_->Save();
  now_ = midnight + 600;
  Restart();
  LoadWith({});
  EXPECT_TRUE(ranges_.empty());
  EXPECT_EQ(Info("FullPocket").Progress, 3);
}

TEST_F(ModDailyTaskTest, CompletionJoinsTheBadgeSetOnceAndSendsOneEvent) {
  eng::Element* badge = AddBadges();
  LoadWith({3, 0, 0, 0, 0});  // FullPocket, AsDivineHelp, HeartyDishes, GainALot, all at target 10

  // A kind that is not among today's tasks changes nothing.
  mod_->AddProgress(T::PassImmediately, 50);
  EXPECT_EQ(mod_->dailyTaskInfos().find("PassImmediately"), nullptr);
  EXPECT_TRUE(events_.empty());

  mod_->AddProgress(T::FullPocket, 9);
  EXPECT_FALSE(mod_->ShowRedPoint());
  EXPECT_FALSE(badge->activeSelf());
  mod_->AddProgress(T::FullPocket, 5);
  EXPECT_EQ(Info("FullPocket").Progress, 14);
  EXPECT_TRUE(mod_->ShowRedPoint());
  EXPECT_TRUE(badge->activeSelf());
  EXPECT_EQ(events_, (std::vector<std::string>{"任务完成:任务类型=FullPocket"}));
  mod_->AddProgress(T::FullPocket, 5);
  EXPECT_EQ(Info("FullPocket").Progress, 19);
  EXPECT_EQ(mod_->completeInfo().size(), 1u);
  EXPECT_EQ(events_.size(), 1u);

  // Coin gains reach the full-pocket task from the player state; spending adds nothing.
  eng::Element* player = eng::CreateElement("GlobalData");
  player->AddComponent<game::GlobalSaveData>();
  auto* gd = player->AddComponent<game::GlobalData>();
  gd->OnInit();
  gd->SetCoinsNum(gd->CoinsNum() + 30);
  gd->SetCoinsNum(gd->CoinsNum() - 10);
  EXPECT_EQ(Info("FullPocket").Progress, 49);

  // Progress saturates rather than wrapping round.
  mod_->AddProgress(T::GainALot, 2'000'000'000);
  mod_->AddProgress(T::GainALot, 2'000'000'000);
  EXPECT_EQ(Info("GainALot").Progress, std::numeric_limits<int>::max());
}

TEST_F(ModDailyTaskTest, CompletionWithoutBadgeHolderSendsNoEvent) {
  LoadWith({3, 0, 0, 0, 0});
  mod_->AddProgress(T::HeartyDishes, 10);
  EXPECT_TRUE(mod_->ShowRedPoint());
  EXPECT_TRUE(events_.empty());
  // The holder appearing later does not replay it.
  AddBadges();
  mod_->AddProgress(T::HeartyDishes, 1);
  EXPECT_TRUE(events_.empty());
}

TEST_F(ModDailyTaskTest, ClaimMarksTheTaskAndClearsTheBadgeSet) {
  AddBadges();
  LoadWith({3, 1, 2, 0, 0});  // FullPocket 1 (target 20), AsDivineHelp 2 (target 30)
  mod_->AddProgress(T::FullPocket, 25);
  mod_->AddProgress(T::AsDivineHelp, 30);
  ASSERT_EQ(mod_->completeInfo().size(), 2u);

  game::DailyTaskInfo& info = Info("FullPocket");
  EXPECT_FALSE(info.HasGet());
  EXPECT_TRUE(info.Finish());
  EXPECT_EQ(info.Level, 101);
  EXPECT_TRUE(info.HasGet());
  EXPECT_EQ(info.Targt(), 20);
  EXPECT_EQ(mod_->completeInfo().size(), 1u);
  // A second tap pays nothing and leaves the marker alone.
  EXPECT_FALSE(info.Finish());
  EXPECT_EQ(info.Level, 101);
  // Progress still counts, but a claimed task never rejoins the set nor sends a second event.
  events_.clear();
  mod_->AddProgress(T::FullPocket, 5);
  EXPECT_EQ(info.Progress, 30);
  EXPECT_EQ(mod_->completeInfo().size(), 1u);
  EXPECT_TRUE(events_.empty());

  EXPECT_TRUE(Info("AsDivineHelp").Finish());
  EXPECT_EQ(Info("AsDivineHelp").Level, 102);
  EXPECT_FALSE(mod_->ShowRedPoint());
}

TEST_F(ModDailyTaskTest, DisplayOrderIsByDescendingRateWithSheetOrderForTies) {
  LoadWith({3, 0, 0, 0, 0});  // sheet order: FullPocket, AsDivineHelp, HeartyDishes, GainALot; targets 10
  mod_->AddProgress(T::HeartyDishes, 5);
  mod_->AddProgress(T::GainALot, 5);
  mod_->AddProgress(T::AsDivineHelp, 12);
  ASSERT_TRUE(Info("AsDivineHelp").Finish());
  std::vector<std::string> order;
  for (const auto& info : mod_->DailyTaskInfos()) order.push_back(game::DailyTaskTypeName(info->Type()));
  EXPECT_EQ(order, (std::vector<std::string>{"AsDivineHelp", "HeartyDishes", "GainALot", "FullPocket"}));
}

TEST_F(ModDailyTaskTest, RefreshReplacesTheTaskByAKindNotAmongToday) {
  LoadWith({5, 0, 0, 0, 0});  // HeartyDishes, GainALot, PassImmediately, SpendLittleMoney
  mod_->AddProgress(T::GainALot, 4);
  mod_->AddProgress(T::PassImmediately, 3);
  // Candidates in sheet order: PraiseConstantly, FullPocket, AsDivineHelp; take the second at difficulty 2.
  draws_ = {1, 2};
  ranges_.clear();
  mod_->RefreshTask(T::GainALot);
  EXPECT_EQ(ranges_, (std::vector<std::pair<int, int>>{{0, 3}, {0, 3}}));
  EXPECT_EQ(
      Picks(),
      (std::vector<std::pair<T, int>>{
          {T::HeartyDishes, 0}, {T::PassImmediately, 0}, {T::SpendLittleMoney, 0}, {T::FullPocket, 2}}));
  EXPECT_EQ(Names(),
            (std::vector<std::string>{"PassImmediately", "SpendLittleMoney", "HeartyDishes", "FullPocket"}));
  EXPECT_EQ(Info("FullPocket").Progress, 0);
  EXPECT_EQ(Info("FullPocket").Level, 2);
  EXPECT_EQ(Info("FullPocket").Targt(), 30);
  EXPECT_EQ(Info("PassImmediately").Progress, 3);
  EXPECT_EQ(reopened_, 1);
  // The refresh saved at once.
  EXPECT_TRUE(Stored("TodayTask")["FullPocket"]->IsObject());
  EXPECT_TRUE(Stored("TodayTask")["GainALot"]->IsNone());
  EXPECT_EQ(Stored("TodayTaskInfo")["PassImmediately"]["Progress"]->AsInt(), 3);

  // Whatever the draw, the new kind is never one of today's.
  for (int pick = 0; pick < 3; ++pick) {
    std::vector<T> before;
    for (const auto& [type, p] : mod_->TodayTask) before.push_back(type);
    draws_ = {pick, 0};
    mod_->RefreshTask(before[0]);
    ASSERT_EQ(mod_->TodayTask.size(), 4u);
    ASSERT_EQ(mod_->dailyTaskInfos().size(), 4u);
    const T added = mod_->TodayTask.at(3).first;
    EXPECT_EQ(std::count(before.begin(), before.end(), added), 0) << pick;
  }
}

TEST_F(ModDailyTaskTest, RefreshThatCannotReplaceChangesNothing) {
  AddBadges();
  // Only today's four kinds have rows: no other kind to offer.
  Restart({1, 2, 6, 7});
  LoadWith({5, 0, 0, 0, 0});
  mod_->RefreshTask(T::GainALot);
  EXPECT_EQ(mod_->TodayTask.size(), 4u);
  EXPECT_NE(mod_->dailyTaskInfos().find("GainALot"), nullptr);
  // A kind that is not among today's tasks is refused rather than making a fifth task.
  Restart();
  PrefsStoreAES::SetLong("FlushTask", 0);
  LoadWith({5, 0, 0, 0, 0});
  mod_->RefreshTask(T::FullPocket);
  EXPECT_EQ(mod_->TodayTask.size(), 4u);
  EXPECT_EQ(reopened_, 0);
  // A replaced task that was complete takes its badge entry with it.
  mod_->AddProgress(T::GainALot, 10);
  ASSERT_TRUE(mod_->ShowRedPoint());
  draws_ = {0, 0};
  mod_->RefreshTask(T::GainALot);
  EXPECT_FALSE(mod_->ShowRedPoint());
}

TEST_F(ModDailyTaskTest, SaveWritesBothDocumentsUnderTheirTypeNames) {
  // Nothing is written before the first load.
  mod_->Save();
  EXPECT_FALSE(PrefsStoreAES::hasKey("TodayTask"));

  LoadWith({5, 2, 0, 1, 2});
  mod_->AddProgress(T::HeartyDishes, 7);
  mod_->AddProgress(T::GainALot, 10);
  ASSERT_TRUE(Info("GainALot").Finish());
  mod_->Save();
  EXPECT_EQ(PrefsStoreAES::GetString("TodayTask"), Compact(R"({"HeartyDishes": {"Type": 6, "Level": 2},
      "GainALot": {"Type": 7, "Level": 0}, "PassImmediately": {"Type": 1, "Level": 1},
      "SpendLittleMoney": {"Type": 2, "Level": 2}})"));
  EXPECT_EQ(PrefsStoreAES::GetString("TodayTaskInfo"),
            Compact(R"({"PassImmediately": {"Progress": 0, "Level": 1},
      "SpendLittleMoney": {"Progress": 0, "Level": 2}, "HeartyDishes": {"Progress": 7, "Level": 2},
      "GainALot": {"Progress": 10, "Level": 100}})"));
}

TEST_F(ModDailyTaskTest, DamagedStoredStateFallsBackWithoutCrashing) {
  LoadWith({5, 0, 0, 0, 0});
  const std::vector<std::pair<std::string, std::string>> cases = {
      // A type that is no integer becomes FullPocket; levels out of range still read a target.
      {R"({"a": {"Type": "x", "Level": 1}, "b": {"Type": 2, "Level": 7}})",
       R"({"FullPocket": {"Progress": 3, "Level": 1}, "SpendLittleMoney": {"Progress": 25, "Level": 250}})"},
      // Another JSON kind, a member that is no object, and text that is no JSON.
      {R"([1, 2])", R"({"x": 1})"},
      {R"({"a": 5})", R"(not json)"},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    PrefsStoreAES::SetString("TodayTask", cases[i].first);
    PrefsStoreAES::SetString("TodayTaskInfo", cases[i].second);
    test::LogCapture log;
    LoadWith({});
    EXPECT_TRUE(ranges_.empty()) << i;
    for (const auto& info : mod_->DailyTaskInfos()) (void)info->Targt();
    if (i == 0) {
      EXPECT_EQ(Info("FullPocket").Progress, 3);
      EXPECT_EQ(Info("FullPocket").Targt(), 20);
      EXPECT_EQ(Info("SpendLittleMoney").Targt(), 30);
      EXPECT_TRUE(Info("SpendLittleMoney").HasGet());
      EXPECT_GT(log.Count(eng::LogLevel::Error), 0);
    } else if (i == 1) {
      EXPECT_TRUE(mod_->TodayTask.empty());
      EXPECT_GT(log.Count(eng::LogLevel::Error), 0);
    } else {
      EXPECT_EQ(Info("FullPocket").Progress, 0);
      EXPECT_EQ(Info("FullPocket").Level, 0);
    }
  }
  // An entry that no longer deciphers reads as empty as well, and the day keeps its kinds.
  PrefsStoreAES::SetString("TodayTask", R"({"a": {"Type": 3, "Level": 1}})");
  eng::Prefs::Main()->SetString(KelmPlugin::Security::MD5Util::GetMD5("TodayTaskInfo"), "%%%");
  test::LogCapture log;
  LoadWith({});
  EXPECT_EQ(Names(), (std::vector<std::string>{"PraiseConstantly"}));
  EXPECT_EQ(Info("PraiseConstantly").Progress, 0);
  EXPECT_TRUE(log.Contains("TodayTaskInfo"));
}

TEST_F(ModDailyTaskTest, TheModuleControllerLoadsAndSavesIt) {
  eng::Element* root = eng::CreateElement("ModController");
  auto* mod = eng::CreateElement("ModDailyTask", false, root)->AddComponent<ModDailyTask>();
  auto* controller = root->AddComponent<game::ModController>();
  ASSERT_EQ(controller->mods().size(), 1u);
  draws_ = {5};
  controller->LoadAllMod();
  EXPECT_TRUE(mod->isLoaded());
  EXPECT_EQ(ModDailyTask::Ins(), mod);
  mod->AddProgress(T::GainALot, 6);
  controller->OnApplicationPause(true);
  EXPECT_EQ(Stored("TodayTaskInfo")["GainALot"]["Progress"]->AsInt(), 6);
}

}  // namespace
