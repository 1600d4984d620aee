/*
 * Reads Unix time from a replaceable clock, finds local midnight and formats timestamps. Day
 * boundaries follow the machine's time zone, while FormatTime works in UTC, so the two can
 * disagree about the date.
 */
#include "core/util/TimeUtil.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace game {

namespace {
// A function-local static is built on first use, so the clock can be set even during static
// initialisation elsewhere.
std::function<int64_t()>& Clock() {
  static std::function<int64_t()> clock;
  return clock;
}
}  // namespace

void TimeUtil::SetClock(std::function<int64_t()> clock) {
  Clock() = std::move(clock);
}

int64_t TimeUtil::Timestamp() {
  if (Clock()) return Clock()();
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

int64_t TimeUtil::LocalMidnight(int64_t timestamp) {
  std::time_t t = static_cast<std::time_t>(timestamp);
  std::tm local{};
  localtime_r(&t, &local);
  local.tm_hour = 0;
  local.tm_min = 0;
  local.tm_sec = 0;
  local.tm_isdst = -1;  // let mktime find the offset that holds at midnight
  return static_cast<int64_t>(std::mktime(&local));
}

int64_t TimeUtil::TodayStamp() {
  return LocalMidnight(Timestamp());
}

std::string TimeUtil::FormatTime(int64_t timestamp, const char* format) {
  const std::string pattern = format ? format : "yyyy-MM-dd HH:mm:ss";
  std::time_t t = static_cast<std::time_t>(timestamp);
  std::tm u{};
  gmtime_r(&t, &u);
  std::string out;
  // The width pads with zeros but never cuts: 7 at width 2 gives 07, and 2024 at width 1 stays
  // 2024.
  auto num = [&](long v, size_t width) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%0*ld", static_cast<int>(width), v);
    out += buf;
  };
  // Each pass takes a run of n equal characters as one field, so "HH" is a single hour of width 2.
  for (size_t i = 0; i < pattern.size();) {
    const char c = pattern[i];
    size_t n = 1;
    while (i + n < pattern.size() && pattern[i + n] == c) ++n;
    switch (c) {
      case 'y':
        // Just two letters shorten the year: 2024 gives 24 for "yy".
        num(n == 2 ? (u.tm_year + 1900) % 100 : u.tm_year + 1900, n);
        break;
      case 'M':
        num(u.tm_mon + 1, n);
        break;
      case 'd':
        num(u.tm_mday, n);
        break;
      case 'H':
        num(u.tm_hour, n);
        break;
      case 'h':
        // The 12-hour clock has no zero: hours 0 and 12 both show 12, and 13 shows 1.
        num(u.tm_hour % 12 == 0 ? 12 : u.tm_hour % 12, n);
        break;
      case 'm':
        num(u.tm_min, n);
        break;
      case 's':
        num(u.tm_sec, n);
        break;
      case '\'':
      case '"': {
        // Quoted literal text.
        size_t end = pattern.find(c, i + 1);
        // An unclosed quote takes the rest of the pattern as literal.
        if (end == std::string::npos) end = pattern.size();
        out += pattern.substr(i + 1, end - i - 1);
        // i already stands past the closing quote, so continue must skip the shared i += n.
        i = end + 1;
        continue;
      }
      case '\\':
        // The escaped character is copied even if it is a pattern letter; a lone trailing
        // backslash adds nothing.
        if (i + 1 < pattern.size()) out += pattern[i + 1];
        i += 2;
        continue;
      default:
        out.append(n, c);
        break;
    }
    i += n;
  }
  return out;
}

}  // namespace game
