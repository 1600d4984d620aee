/*
 * Builds the achievements by joining sheet rows with the saved progress, and tracks which ones
 * have a tier to claim. _achievementInfos owns the objects, while _completeInfo holds plain
 * pointers to them, so both are rebuilt together in Load. AddProgress puts an achievement into
 * that set, and AchievementInfo::Finish takes it out through owner_.
 */
#include "data/meta/ModAchievement.h"

#include <algorithm>
#include <string>

#include "core/util/Utils.h"
#include "data/DataController.h"
#include "data/meta/RedPointController.h"
#include "engine/Log.h"

namespace game {

ENG_REGISTER(ModAchievement, "ModAchievement") {}

namespace J = KelmPlugin::Data::Json;

namespace {
constexpr const char* kTag = "ModAchievement";
}  // namespace

void ModAchievement::Load() {
  _completeInfo.clear();
  _achievementInfos.clear();

  DataController* data = DataController::Ins();
  if (!data) {
    eng::Log::Error(kTag, "Load: no DataController, achievements stay empty");
    return;
  }

  Utils::Token stored = Utils::GetJson(kSaveKey);
  J::JRef<J::JObject> json = stored ? stored->GetObject() : nullptr;
  if (!json) {
    eng::Log::Error(kTag, std::string("Load: stored \"") + kSaveKey + "\" is not an object, starting over");
    json = J::JObject::New();
  }

  for (const auto& [type, row] : data->AchievementDict) {
    std::string name = AchievementTypeName(static_cast<AchievementType>(type));
    auto info = std::make_unique<AchievementInfo>(json[name]->OptObject());
    info->AddData(row);
    // Without the back pointer, Finish could not take the achievement out of _completeInfo.
    info->owner_ = this;
    _achievementInfos.insert_or_assign(std::move(name), std::move(info));
  }
  // Fully claimed achievements are tested first because Targt() stays on the last tier, so they
  // would still count as complete.
  for (const auto& [name, info] : _achievementInfos)
    if (!info->IsMaxLevel() && info->IsComplete()) _completeInfo.insert(info.get());
}

void ModAchievement::Save() {
  J::JRef<J::JObject> json = J::JObject::New();
  for (const auto& [name, info] : _achievementInfos) json->Set(name, info->ToJson());
  Utils::SaveJson(kSaveKey, json);
}

void ModAchievement::AddProgress(AchievementType type, int amount) {
  AchievementInfo* info = GetInfo(type);
  if (!info || info->IsMaxLevel()) {
    eng::Log::Debug(kTag, "add");
    return;
  }
  info->AddProgress(amount);
  // The insert succeeds only when the achievement was not yet in the set, so the badge is not set
  // again by further progress on a tier already waiting to be claimed.
  if (info->IsComplete() && _completeInfo.insert(info).second) {
    if (RedPointController* red = RedPointController::Ins()) red->SetAchievementPoint(true);
  }
}

std::vector<AchievementInfo*> ModAchievement::AchievementInfos() const {
  std::vector<AchievementInfo*> list;
  list.reserve(_achievementInfos.size());
  for (const auto& [name, info] : _achievementInfos) list.push_back(info.get());
  std::stable_sort(list.begin(), list.end(), [](const AchievementInfo* a, const AchievementInfo* b) {
    // Achievements with every tier claimed sink to the end whatever their rate, which can exceed
    // 1: progress 30 against a target of 20 gives 1.5.
    if (a->IsMaxLevel() != b->IsMaxLevel()) return !a->IsMaxLevel();
    return a->ProgressRate() > b->ProgressRate();
  });
  return list;
}

AchievementInfo* ModAchievement::GetInfo(AchievementType type) {
  auto* slot = _achievementInfos.find(AchievementTypeName(type));
  return slot ? slot->get() : nullptr;
}

}  // namespace game
