/*
 * Restores one daily task from JSON, counts its progress and marks it claimed, telling
 * ModDailyTask to drop it from the claimable list.
 */
#include "data/meta/DailyTaskInfo.h"

#include <algorithm>
#include <limits>

#include "data/meta/ModDailyTask.h"

namespace game {

namespace J = KelmPlugin::Data::Json;

DailyTaskInfo::DailyTaskInfo(const Token& token) {
  if (!token || !token->IsObject()) return;
  Progress = token["Progress"]->OptInt(0);
  Level = token["Level"]->OptInt(0);
}

int DailyTaskInfo::Difficulty() const {
  // Level 2 and its claimed form 102 both give 2, while a damaged -1 gives 0.
  const int d = Level < GetLevel ? Level : Level - GetLevel;
  return std::clamp(d, 0, 2);
}

float DailyTaskInfo::ProgressRate() const {
  const int target = Targt();
  if (target <= 0) return 1.f;
  return static_cast<float>(Progress) / static_cast<float>(target);
}

void DailyTaskInfo::AddProgress(int value) {
  // On overflow the builtin has already stored the wrapped sum, so it is replaced by the limit on
  // value's side.
  if (__builtin_add_overflow(Progress, value, &Progress))
    Progress = value > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

J::JRef<J::JObject> DailyTaskInfo::ToJson() const {
  J::JRef<J::JObject> o = J::JObject::New();
  o->Set("Progress", Progress);
  o->Set("Level", Level);
  return o;
}

bool DailyTaskInfo::Finish() {
  if (HasGet()) return false;
  // Level 1 becomes 101 and Difficulty() still gives 1, so the IsComplete() test below uses the
  // same target as before the claim.
  Level += GetLevel;
  if (IsComplete()) {
    if (ModDailyTask* mod = ModDailyTask::Ins()) mod->RemoveCompleteInfo(this);
  }
  return true;
}

}  // namespace game
