#pragma once
// Named stopwatches for timing code: Stop logs "<name> : <whole milliseconds>".
#include <chrono>
#include <functional>
#include <map>
#include <string>

namespace HollinUtility {

class StopWatchUtil {
 public:
  using Clock = std::function<std::chrono::steady_clock::time_point()>;

  // Starts a stopwatch; a name already running throws std::invalid_argument.
  static void Start(const std::string& name);
  // Logs the elapsed time and forgets the stopwatch; a name not running throws std::out_of_range.
  // Returns the whole milliseconds logged.
  static long long Stop(const std::string& name);
  static bool IsRunning(const std::string& name) { return watchs.count(name) != 0; }
  // Replaces the steady clock (tests); null restores it.
  static void SetClock(Clock clock) { clock_ = std::move(clock); }

 private:
  static std::chrono::steady_clock::time_point Now();
  inline static std::map<std::string, std::chrono::steady_clock::time_point> watchs;
  inline static Clock clock_;
};

}  // namespace HollinUtility
