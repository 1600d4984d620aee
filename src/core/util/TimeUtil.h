#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace game {

// Unix time, local midnight and clock-style formatting.
class TimeUtil {
 public:
  // Unix seconds of now; tests replace the clock.
  static int64_t Timestamp();
  // Unix seconds of today's local midnight.
  static int64_t TodayStamp();
  // The UTC date and time at `timestamp` in a .NET-style pattern (yyyy MM dd HH hh mm ss, quoted
  // literals); null means "yyyy-MM-dd HH:mm:ss". Durations read as times on 1 January 1970.
  static std::string FormatTime(int64_t timestamp, const char* format = nullptr);

  // Null restores the system clock.
  static void SetClock(std::function<int64_t()> clock);
  // Local midnight of the day that holds `timestamp`.
  static int64_t LocalMidnight(int64_t timestamp);
};

}  // namespace game
