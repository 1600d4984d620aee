#pragma once
#include "core/json/JObject.h"
#include "data/meta/DailyTaskType.h"

namespace game {

// One of today's picks: which kind and at which difficulty (0..2).
struct TodayTaskInfo {
  DailyTaskType Type = DailyTaskType::FullPocket;
  int Level = 0;

  TodayTaskInfo() = default;
  TodayTaskInfo(DailyTaskType type, int level) : Type(type), Level(level) {}

  // {"Type": type as integer, "Level": difficulty}
  KelmPlugin::Data::Json::JRef<KelmPlugin::Data::Json::JObject> ToJson() const;
};

}  // namespace game
