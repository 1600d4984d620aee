#pragma once
// A scene manager of named timers: one-shot and repeating tasks on scaled game time, keyed by their
// action, running as its own routines (they stop with it).
#include <utility>
#include <vector>

#include "core/singleton/Singleton.h"
#include "engine/Callback.h"
#include "engine/Routine.h"

namespace game {

class GTimer : public Singleton<GTimer> {
 public:
  ENG_OBJECT(GTimer, Singleton<GTimer>)
  using Task = eng::Callback<>;

  // Runs `task` once after `interval` seconds. The entry stays after it ran, until cancelled.
  // An action already added throws std::invalid_argument before anything starts; false when this
  // manager is not active and nothing started.
  bool AddTask(const Task& task, float interval);
  // Waits `interval1`, then runs `task` every `interval2` seconds (every frame for 0) until cancelled.
  bool AddTask(const Task& task, float interval1, float interval2);
  // Stops and removes the task; an action never added throws std::out_of_range.
  void CancelTask(const Task& task);

  bool HasTask(const Task& task) const;
  size_t taskCount() const { return tasks.size(); }

 protected:
  void OnCreated() override;

 private:
  bool Start(const Task& task, eng::Routine routine);
  std::vector<std::pair<Task, eng::RoutineId>> tasks;  // actions compare by identity, not by hash
};

}  // namespace game
