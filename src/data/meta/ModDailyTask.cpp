/*
 * Draws the day's tasks, counts their progress and tracks which can be claimed. Load compares the
 * stored draw time with today's stamp, then either restores the saved draw or makes a new one.
 * TodayTask holds the drawn type and difficulty, _dailyTaskInfos the running state by type name,
 * and _completeInfo the tasks that are reached but unclaimed. AddProgress, RefreshTask and
 * DailyTaskInfo::Finish keep that last list current, and Save writes the draw and the state as two
 * documents, both needed to restore the day.
 */
#include "data/meta/ModDailyTask.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "core/security/CipherSetupException.h"
#include "core/security/CryptographicException.h"
#include "core/security/FormatException.h"
#include "core/security/PrefsStoreAES.h"
#include "core/util/TimeUtil.h"
#include "core/util/Utils.h"
#include "data/DataController.h"
#include "data/meta/RedPointController.h"
#include "data/player/Analytics.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "screens/lobby/LobbyUIMod.h"

namespace game {

ENG_REGISTER(ModDailyTask, "ModDailyTask") {}

namespace J = KelmPlugin::Data::Json;
using KelmPlugin::Security::PrefsStoreAES;

namespace {

constexpr const char* kTag = "ModDailyTask";
constexpr int kTasksPerDay = 4;
constexpr int kDifficulties = 3;

// The stored document as an object; anything else (absent, damaged, another JSON kind) reads as a new
// empty object so that the day still gets its tasks. A missing key asset still throws: the next save
// would otherwise replace good state with defaults.
J::JRef<J::JObject> ReadObject(const char* key) {
  try {
    Utils::Token t = Utils::GetJson(key);
    if (t && t->IsObject()) return t->AsObject();
    eng::Log::Error(kTag, std::string("stored \"") + key + "\" is not a JSON object; starting it empty");
  } catch (const KelmPlugin::Security::CipherSetupException&) {
    throw;
  } catch (const KelmPlugin::Security::FormatException& e) {
    eng::Log::Error(kTag, std::string("stored \"") + key + "\" cannot be read (" + e.what() + ")");
  } catch (const KelmPlugin::Security::CryptographicException& e) {
    eng::Log::Error(kTag, std::string("stored \"") + key + "\" cannot be read (" + e.what() + ")");
  }
  return J::JObject::New();
}

// Accepts 0..2 and the claimed 100..102; 103 leaves 3 after the marker is taken off and fails, as
// does -1.
bool ValidLevel(int level) {
  const int d = level >= DailyTaskInfo::GetLevel ? level - DailyTaskInfo::GetLevel : level;
  return d >= 0 && d < kDifficulties;
}

}  // namespace

int ModDailyTask::RandomRange(int minInclusive, int maxExclusive) {
  const int v = RandomSource ? RandomSource(minInclusive, maxExclusive)
                             : eng::Random::Range(minInclusive, maxExclusive);
  // RandomSource may return anything, so its value is forced into the half-open range: for (0, 3)
  // a 7 becomes 2. An empty range gives minInclusive.
  return std::clamp(v, minInclusive, std::max(minInclusive, maxExclusive - 1));
}

void ModDailyTask::Load() {
  // A second load (the controller may reload) starts from scratch instead of stacking a second day.
  TodayTask.clear();
  _dailyTaskInfos.clear();
  _completeInfo.clear();

  if (DataController* dc = DataController::Ins()) {
    dailyTaskDataJArr = dc->DailyTaskDict;
  } else {
    eng::Log::Error(kTag, "no configuration sheets; there are no daily tasks");
    dailyTaskDataJArr.clear();
  }

  const std::int64_t flush = PrefsStoreAES::GetLong(kFlushTaskKey, 0);
  const std::int64_t today = TimeUtil::TodayStamp();
  // Tasks drawn in the very second of midnight still belong to that day.
  const bool newDay = flush < today;

  if (!newDay) {
    dailyTaskInfoJson = ReadObject(kTodayTaskInfoKey);
    todayTaaskjson = ReadObject(kTodayTaskKey);
    for (const auto& member : *todayTaaskjson) {
      const J::JRef<J::JObject> pick = member.value->OptObject();
      // A pick whose type cannot be read as one of the enumeration falls back to FullPocket, and
      // an unreadable level to 0.
      const auto type = pick["Type"]->OptEnum(DailyTaskType::FullPocket);
      const int level = pick["Level"]->OptInt(0);
      TodayTask.emplace(type, TodayTaskInfo(type, level));
    }
  } else {
    dailyTaskInfoJson = J::JObject::New();
    todayTaaskjson = J::JObject::New();
    PrefsStoreAES::SetLong(kFlushTaskKey, TimeUtil::Timestamp());
    const int d = RandomRange(1, kDailyTaskTypeCount + 1);
    for (int i = 0; i < kTasksPerDay; ++i) {
      const int level = RandomRange(0, kDifficulties);
      // Four consecutive steps modulo seven never repeat, so the day's tasks are of different
      // types. With d = 5 they are 6, 7, 1 and 2.
      const auto type = static_cast<DailyTaskType>((d + i) % kDailyTaskTypeCount + 1);
      TodayTask.emplace(type, TodayTaskInfo(type, level));
    }
  }

  // Walks the sheet rows and not the picks, so the tasks follow sheet order and a pick without a
  // row gets no running state.
  for (const auto& [key, row] : dailyTaskDataJArr) {
    const auto type = static_cast<DailyTaskType>(key);
    const TodayTaskInfo* pick = TodayTask.find(type);
    if (!pick) continue;
    const std::string name = DailyTaskTypeName(type);
    // A new day writes its zero progress and drawn level into the JSON first, so that new and
    // restored tasks are built by the same constructor call below.
    if (newDay) {
      J::JRef<J::JObject> fresh = J::JObject::New();
      fresh->Set("Progress", 0);
      fresh->Set("Level", pick->Level);
      dailyTaskInfoJson->Set(name, fresh);
    }
    auto info = std::make_shared<DailyTaskInfo>(dailyTaskInfoJson[name]->OptObject());
    info->AddData(row);
    if (!ValidLevel(info->Level))
      eng::Log::Error(kTag, "stored level " + std::to_string(info->Level) + " of " + name +
                                " is out of range; its target is read at the nearest difficulty");
    _dailyTaskInfos.insert_or_assign(name, std::move(info));
  }

  // Rebuilds the claimable list from the restored state, so a task finished but not claimed before
  // a restart can still be claimed.
  for (const auto& [name, info] : _dailyTaskInfos)
    if (info->IsComplete() && !info->HasGet()) _completeInfo.push_back(info);
  // Must be set before the Save below, which returns at once while _loaded is false and would
  // leave the new draw unwritten.
  _loaded = true;
  // The stamp is already stored: without the draw beside it, a run that ends before its first save
  // would leave the rest of the day without tasks.
  if (newDay) Save();
}

void ModDailyTask::Save() {
  // Before the first Load the tables are empty, and writing them would replace the stored tasks
  // with nothing.
  if (!_loaded) return;
  J::JRef<J::JObject> infos = J::JObject::New();
  for (const auto& [name, info] : _dailyTaskInfos) infos->Set(name, info->ToJson());
  Utils::SaveJson(kTodayTaskInfoKey, infos);
  J::JRef<J::JObject> picks = J::JObject::New();
  // The claimed marker is added only to the DailyTaskInfo, so the pick keeps its drawn level: a
  // claimed task of difficulty 1 has 101 in the first document and 1 here.
  for (const auto& [type, pick] : TodayTask) picks->Set(DailyTaskTypeName(type), pick.ToJson());
  Utils::SaveJson(kTodayTaskKey, picks);
}

void ModDailyTask::AddProgress(DailyTaskType type, int amount) {
  const InfoPtr* slot = _dailyTaskInfos.find(DailyTaskTypeName(type));
  // Progress for a type that is not among today's tasks is dropped without a log line.
  if (!slot) return;
  const InfoPtr& info = *slot;
  info->AddProgress(amount);
  // A task enters the claimable list once: later progress finds it there already, and after the
  // claim HasGet() keeps it out.
  if (!info->IsComplete() || info->HasGet() || InCompleteInfo(info.get())) return;
  _completeInfo.push_back(info);
  if (RedPointController* badges = RedPointController::Ins()) {
    badges->SetAchievementPoint(true);
    Analytics::StatEvent("任务完成", {{"任务类型", DailyTaskTypeName(info->Type())}});
  }
}

void ModDailyTask::RefreshTask(DailyTaskType type) {
  const std::string oldName = DailyTaskTypeName(type);
  if (!TodayTask.contains(type)) {
    eng::Log::Warning(kTag, "RefreshTask: " + oldName + " is not among today's tasks");
    return;
  }
  std::vector<int> candidates;
  // The task being replaced is still in TodayTask here, so it cannot be drawn again as its own
  // replacement.
  for (const auto& [key, row] : dailyTaskDataJArr)
    if (!TodayTask.contains(static_cast<DailyTaskType>(key))) candidates.push_back(key);
  if (candidates.empty()) {
    eng::Log::Warning(kTag, "RefreshTask: no other kind of task has a row; " + oldName + " stays");
    return;
  }
  const int index = RandomRange(0, static_cast<int>(candidates.size()));
  const int level = RandomRange(0, kDifficulties);
  const int newKey = candidates[static_cast<size_t>(index)];
  const auto newType = static_cast<DailyTaskType>(newKey);

  // Nothing is changed until the new type is drawn, so the early returns above leave today's tasks
  // as they were.
  TodayTask.erase(type);
  TodayTask.insert_or_assign(newType, TodayTaskInfo(newType, level));

  J::JRef<J::JObject> doc = J::JObject::New();
  doc->Set("Type", newKey);
  doc->Set("Level", level);
  // The document has no "Progress" member, so the replacement starts at 0.
  auto info = std::make_shared<DailyTaskInfo>(doc);
  // newKey was collected from this same table, so the lookup finds its row and the result can be
  // dereferenced.
  info->AddData(*dailyTaskDataJArr.find(newKey));
  _dailyTaskInfos.insert_or_assign(DailyTaskTypeName(newType), std::move(info));
  // A replaced task must not keep the badge lit.
  if (const InfoPtr* old = _dailyTaskInfos.find(oldName)) RemoveCompleteInfo(old->get());
  // Erased last because old points at the entry in this map.
  _dailyTaskInfos.erase(oldName);

  // Stored before the screens change, so the replacement does not depend on a later periodic save.
  Save();
  KelmUI::UIStack::Back(KelmUI::UIMod<LobbyUIMod>::Ins(), true);
  if (ShowTaskScreen) ShowTaskScreen();
}

std::vector<ModDailyTask::InfoPtr> ModDailyTask::DailyTaskInfos() const {
  std::vector<InfoPtr> list;
  list.reserve(_dailyTaskInfos.size());
  for (const auto& [name, info] : _dailyTaskInfos) list.push_back(info);
  // Sorts by rate alone, so claimed tasks stay among the finished ones: 6 of 3 gives 2.0 and comes
  // before 3 of 3. Equal rates keep the table's order.
  std::stable_sort(list.begin(), list.end(),
                   [](const InfoPtr& a, const InfoPtr& b) { return a->ProgressRate() > b->ProgressRate(); });
  return list;
}

void ModDailyTask::RemoveCompleteInfo(const DailyTaskInfo* info) {
  // Matches by address, so the caller must pass the object held in the table, not a copy; a task
  // that is not listed changes nothing.
  std::erase_if(_completeInfo, [info](const InfoPtr& p) { return p.get() == info; });
}

bool ModDailyTask::InCompleteInfo(const DailyTaskInfo* info) const {
  // A linear search is enough, as the list holds no more than the day's few tasks.
  return std::any_of(_completeInfo.begin(), _completeInfo.end(),
                     [info](const InfoPtr& p) { return p.get() == info; });
}

}  // namespace game
