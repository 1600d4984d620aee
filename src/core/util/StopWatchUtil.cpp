/*
 * Keeps start times in a static map shared by all callers, so names must be unique among running
 * stopwatches.
 */
#include "core/util/StopWatchUtil.h"

#include <stdexcept>

#include "engine/Log.h"

namespace HollinUtility {

std::chrono::steady_clock::time_point StopWatchUtil::Now() {
  return clock_ ? clock_() : std::chrono::steady_clock::now();
}

void StopWatchUtil::Start(const std::string& name) {
  // emplace leaves an existing entry alone, so a rejected second Start does not reset the first.
  if (!watchs.emplace(name, Now()).second)
    throw std::invalid_argument("StopWatchUtil: a stopwatch named \"" + name + "\" is already running");
}

long long StopWatchUtil::Stop(const std::string& name) {
  auto it = watchs.find(name);
  if (it == watchs.end())
    throw std::out_of_range("StopWatchUtil: no stopwatch named \"" + name + "\" is running");
  // The cast truncates: 1.9 ms is reported as 1.
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(Now() - it->second).count();
  watchs.erase(it);
  eng::Log::Info("StopWatch", name + " : " + std::to_string(ms));
  return static_cast<long long>(ms);
}

}  // namespace HollinUtility
