#pragma once
// The fifteen lifetime achievements, each with three tiers of target and diamond reward from the
// "Achievement" sheet. Progress is counted for the life of the save and never reset between tiers;
// the achievements screen claims tiers through AchievementInfo::Finish and pays the reward itself.
// State: the JSON object under "AchievementInfo", one member per type name.
#include <memory>
#include <unordered_set>
#include <vector>

#include "core/base/OrderedMap.h"
#include "core/singleton/Singleton.h"
#include "data/meta/AchievementInfo.h"
#include "data/meta/AchievementType.h"
#include "data/meta/IMod.h"
#include "engine/Reflection.h"

namespace game {

class ModAchievement : public Singleton<ModAchievement>, public IMod {
 public:
  ENG_OBJECT(ModAchievement, eng::Behaviour)

  static constexpr const char* kSaveKey = "AchievementInfo";

  static ModAchievement* Ins() { return Singleton<ModAchievement>::Ins(); }

  // Rebuilds every achievement from the sheet and the stored state; a missing or unreadable state
  // starts every achievement at tier 0 with no progress.
  void Load() override;
  void Save() override;

  // Lifetime progress; lights the achievements badge when a tier becomes claimable. A type without
  // a sheet row, or with every tier claimed, only logs "add".
  void AddProgress(AchievementType type, int amount);

  // A new list: achievements with tiers left first, then by descending progress rate; ties keep the
  // sheet order. The pointers stay valid until the next Load.
  std::vector<AchievementInfo*> AchievementInfos() const;
  // Null without a sheet row.
  AchievementInfo* GetInfo(AchievementType type);

  // Whether any tier is reached and not yet claimed.
  bool ShowRedPoint() const { return !_completeInfo.empty(); }
  bool IsClaimable(const AchievementInfo* info) const { return _completeInfo.contains(info); }
  void RemoveCompleteInfo(const AchievementInfo* info) { _completeInfo.erase(info); }

 private:
  StringOrderedMap<std::unique_ptr<AchievementInfo>> _achievementInfos;
  std::unordered_set<const AchievementInfo*> _completeInfo;
};

}  // namespace game
