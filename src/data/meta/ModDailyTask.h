#pragma once
// Four daily tasks a day out of the seven kinds: drawn at the first start of a day, counted from play,
// claimed in the achievements-and-tasks screen.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/base/OrderedMap.h"
#include "core/json/JObject.h"
#include "core/singleton/Singleton.h"
#include "data/DailyTaskData.h"
#include "data/meta/DailyTaskInfo.h"
#include "data/meta/DailyTaskType.h"
#include "data/meta/IMod.h"
#include "data/meta/TodayTaskInfo.h"
#include "engine/Reflection.h"

namespace game {

class ModDailyTask : public Singleton<ModDailyTask>, public IMod {
 public:
  ENG_OBJECT(ModDailyTask, Singleton<ModDailyTask>)

  using InfoPtr = std::shared_ptr<DailyTaskInfo>;
  using JObjectRef = KelmPlugin::Data::Json::JRef<KelmPlugin::Data::Json::JObject>;

  // Preference keys.
  static constexpr const char* kFlushTaskKey = "FlushTask";
  static constexpr const char* kTodayTaskKey = "TodayTask";
  static constexpr const char* kTodayTaskInfoKey = "TodayTaskInfo";

  // Integers in [minInclusive, maxExclusive); null uses the engine's random source.
  inline static std::function<int(int minInclusive, int maxExclusive)> RandomSource;
  // Opens the achievements-and-tasks screen again after a refresh has closed it; joined by that screen.
  inline static std::function<void()> ShowTaskScreen;

  static ModDailyTask* Ins() { return Singleton<ModDailyTask>::Ins(); }

  // Today's picks: kind -> difficulty.
  OrderedMap<DailyTaskType, TodayTaskInfo> TodayTask;
  // The sheet rows: kind -> row, in sheet order.
  OrderedMap<int, DailyTaskData> dailyTaskDataJArr;
  // The two stored documents as loaded or created.
  JObjectRef dailyTaskInfoJson, todayTaaskjson;

  // Restores today's tasks, or draws and stores new ones on the first start of a day.
  void Load() override;
  // Writes "TodayTaskInfo" and "TodayTask". Nothing before the first Load, so defaults never replace a
  // saved day.
  void Save() override;

  // Adds to today's task of that kind; nothing when it is not among today's tasks.
  void AddProgress(DailyTaskType type, int amount);
  // Replaces today's task of that kind by a kind not among today's, at a fresh difficulty and progress 0.
  void RefreshTask(DailyTaskType type);

  // Today's tasks by descending progress rate; ties keep sheet order.
  std::vector<InfoPtr> DailyTaskInfos() const;
  // Some task is complete and not yet claimed.
  bool ShowRedPoint() const { return !_completeInfo.empty(); }
  void RemoveCompleteInfo(const DailyTaskInfo* info);

  // Kind name -> task, in sheet order.
  const StringOrderedMap<InfoPtr>& dailyTaskInfos() const { return _dailyTaskInfos; }
  // Complete and not yet claimed.
  const std::vector<InfoPtr>& completeInfo() const { return _completeInfo; }
  bool isLoaded() const { return _loaded; }

 private:
  static int RandomRange(int minInclusive, int maxExclusive);
  bool InCompleteInfo(const DailyTaskInfo* info) const;

  StringOrderedMap<InfoPtr> _dailyTaskInfos;
  std::vector<InfoPtr> _completeInfo;
  bool _loaded = false;
};

}  // namespace game
