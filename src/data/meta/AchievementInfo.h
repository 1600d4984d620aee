#pragma once
// Run-time state of one achievement: the tier being worked on and the lifetime progress, over its
// sheet row (three tiers of target and diamond reward).
#include <string>

#include "core/json/Json.h"
#include "data/AchievementData.h"
#include "data/meta/AchievementType.h"

namespace game {

class ModAchievement;

class AchievementInfo {
 public:
  using Token = KelmPlugin::Data::Json::JRef<KelmPlugin::Data::Json::JToken>;
  using Object = KelmPlugin::Data::Json::JRef<KelmPlugin::Data::Json::JObject>;

  // The last tier's index; Level is MaxLevel + 1 once every tier is claimed.
  static constexpr int MaxLevel = 2;

  int Level = 0;
  int Progress = 0;
  AchievementData Data;

  AchievementInfo() = default;
  // {"Progress": n, "Level": n}; missing or unreadable members read as 0, and a stored Level outside
  // 0..MaxLevel + 1 is brought back into it.
  explicit AchievementInfo(const Token& json);

  void AddData(const AchievementData& data) { Data = data; }

  // Target and reward of the current tier (the last tier once all are claimed).
  int Targt() const { return Data.Target[Tier()]; }
  int Reward() const { return Data.Reward[Tier()]; }
  float ProgressRate() const;
  bool IsComplete() const { return Progress >= Targt(); }
  bool IsMaxLevel() const { return Level > MaxLevel; }
  AchievementType Type() const { return static_cast<AchievementType>(Data.Type); }
  const std::string& DetailTitle() const { return Data.Content[0]; }

  // Saturates at the int range.
  void AddProgress(int value);
  Object ToJson() const;

  // Claims the current tier; the caller pays Reward() read before the call. Refused (false, nothing
  // changes) when the tier is not reached or every tier is claimed, so a repeated tap cannot skip a
  // tier. The achievement leaves the module's claimable set unless the next tier is reached as well.
  bool Finish();

 private:
  friend class ModAchievement;

  int Tier() const { return Level < 0 ? 0 : (Level < MaxLevel ? Level : MaxLevel); }

  ModAchievement* owner_ = nullptr;
};

}  // namespace game
