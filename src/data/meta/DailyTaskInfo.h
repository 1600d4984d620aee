#pragma once
#include <string>

#include "core/json/JObject.h"
#include "core/json/JToken.h"
#include "data/DailyTaskData.h"
#include "data/meta/DailyTaskType.h"

namespace game {

// The run-time state of one of today's tasks. `Level` carries the difficulty (0..2) and, once the task
// is claimed, the claimed marker on top of it (100..102).
class DailyTaskInfo {
 public:
  using Token = KelmPlugin::Data::Json::JRef<KelmPlugin::Data::Json::JToken>;

  static constexpr int GetLevel = 100;

  int Level = 0;
  int Progress = 0;
  DailyTaskData Data;

  DailyTaskInfo() = default;
  // {"Progress": n, "Level": n}; absent or unreadable members read as 0.
  explicit DailyTaskInfo(const Token& token);

  void AddData(const DailyTaskData& data) { Data = data; }

  DailyTaskType Type() const { return static_cast<DailyTaskType>(Data.Type); }
  // The difficulty without the claimed marker, kept within 0..2 so a damaged save cannot index past
  // the row's targets.
  int Difficulty() const;
  // The row's target for this task's own difficulty, before and after the claim.
  int Targt() const { return Data.Target[static_cast<size_t>(Difficulty())]; }
  int Reward() const { return Data.Reward; }
  const std::string& DetailTitle() const { return Data.Content[0]; }
  // A row without a positive target reads as done rather than as a division by zero.
  float ProgressRate() const;
  bool IsComplete() const { return Progress >= Targt(); }
  bool HasGet() const { return Level >= GetLevel; }

  // Saturates instead of overflowing: coin gains are added here all day.
  void AddProgress(int value);
  KelmPlugin::Data::Json::JRef<KelmPlugin::Data::Json::JObject> ToJson() const;

  // The claim; the caller pays Reward diamonds when this returns true. A task already claimed is left
  // alone and returns false, so a second tap cannot pay twice or push Level past the marker.
  bool Finish();
};

}  // namespace game
