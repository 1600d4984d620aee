#include "core/timer/GTimer.h"

#include <algorithm>
#include <stdexcept>

#include "core/timer/Timer.h"

namespace game {

ENG_REGISTER(GTimer, "GTimer") {}

namespace {

// A timer destroyed within the frame runs none of its tasks any more.
eng::Routine Once(GTimer* owner, float interval, GTimer::Task task) {
  co_await eng::Seconds{interval};
  if (!PaskTool::Timer::IsLeaving(*owner)) task();
}

eng::Routine Repeating(GTimer* owner, float interval1, float interval2, GTimer::Task task) {
  co_await eng::Seconds{interval1};
  while (!PaskTool::Timer::IsLeaving(*owner)) {
    task();
    co_await eng::Seconds{interval2};
  }
}

}  // namespace

void GTimer::OnCreated() {
  Singleton<GTimer>::OnCreated();
  tasks.clear();
}

bool GTimer::HasTask(const Task& task) const {
  return std::any_of(tasks.begin(), tasks.end(), [&](const auto& e) { return e.first == task; });
}

bool GTimer::Start(const Task& task, eng::Routine routine) {
  // Refused before the routine runs: one started for a duplicate could never be cancelled. (The routine
  // passed in has not run yet; it is simply dropped.)
  if (HasTask(task)) throw std::invalid_argument("GTimer: this task has already been added");
  eng::RoutineId id = StartRoutine(std::move(routine));
  if (id == 0) return false;
  tasks.emplace_back(task, id);
  return true;
}

bool GTimer::AddTask(const Task& task, float interval) {
  return Start(task, Once(this, interval, task));
}

bool GTimer::AddTask(const Task& task, float interval1, float interval2) {
  return Start(task, Repeating(this, interval1, interval2, task));
}

void GTimer::CancelTask(const Task& task) {
  auto it = std::find_if(tasks.begin(), tasks.end(), [&](const auto& e) { return e.first == task; });
  if (it == tasks.end()) throw std::out_of_range("GTimer: no such task");
  eng::RoutineId id = it->second;
  tasks.erase(it);
  StopRoutine(id);
}

}  // namespace game
