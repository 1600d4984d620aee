#include "data/meta/AchievementInfo.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "data/meta/ModAchievement.h"

namespace game {

namespace J = KelmPlugin::Data::Json;

namespace {

int ClampToInt(std::int64_t v) {
  return static_cast<int>(
      std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

AchievementInfo::AchievementInfo(const Token& json) {
  if (!json) return;
  // Read wide and clamp: a 64-bit number would otherwise wrap into a negative count.
  Progress = ClampToInt(json["Progress"]->OptLong(0));
  // A negative stored tier would make tier 0 claimable again and again.
  Level = std::clamp(ClampToInt(json["Level"]->OptLong(0)), 0, MaxLevel + 1);
}

float AchievementInfo::ProgressRate() const {
  const int target = Targt();
  // A zero target in the sheet is reached at once; dividing by it would put NaN into the sort.
  if (target <= 0) return IsComplete() ? 1.f : 0.f;
  return static_cast<float>(Progress) / static_cast<float>(target);
}

void AchievementInfo::AddProgress(int value) {
  Progress = ClampToInt(static_cast<std::int64_t>(Progress) + value);
}

AchievementInfo::Object AchievementInfo::ToJson() const {
  Object o = J::JObject::New();
  o->Set("Progress", Progress);
  o->Set("Level", Level);
  return o;
}

bool AchievementInfo::Finish() {
  if (IsMaxLevel() || !IsComplete()) return false;
  ++Level;
  if ((IsMaxLevel() || !IsComplete()) && owner_) owner_->RemoveCompleteInfo(this);
  return true;
}

}  // namespace game
