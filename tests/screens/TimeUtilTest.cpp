// Clock-style formatting in UTC and local midnight under an injected clock and a fixed zone.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "core/util/TimeUtil.h"

namespace {

using game::TimeUtil;

TEST(TimeUtil, FormatTime) {
  struct Case {
    long long ts;
    const char* fmt;
    const char* want;
  };
  const Case cases[] = {
      {3725, "HH:mm:ss", "01:02:05"},  {0, nullptr, "1970-01-01 00:00:00"},
      {90061, "HH:mm:ss", "01:01:01"},  // whole days are not shown
      {599, "mm:ss", "09:59"},         {1700000000, "yyyy/M/d h:mm", "2023/11/14 10:13"},
      {61, "m'分'ss", "1分01"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TimeUtil::FormatTime(c.ts, c.fmt), c.want) << c.ts << " " << (c.fmt ? c.fmt : "null");
}

class TimeUtilZone : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* tz = std::getenv("TZ");
    saved_ = tz ? std::optional<std::string>(tz) : std::nullopt;
    setenv("TZ", "CST-8", 1);  // UTC+8 without daylight saving, no zone files needed
    tzset();
  }
  void TearDown() override {
    TimeUtil::SetClock(nullptr);
    if (saved_) {
      setenv("TZ", saved_->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }
  std::optional<std::string> saved_;
};

TEST_F(TimeUtilZone, TodayStampIsLocalMidnight) {
  // 2024-03-01 02:00 local is 2024-02-29 18:00 UTC; local midnight is 2024-02-29 16:00 UTC.
  TimeUtil::SetClock([] { return int64_t{1709229600}; });
  EXPECT_EQ(TimeUtil::Timestamp(), 1709229600);
  EXPECT_EQ(TimeUtil::TodayStamp(), 1709222400);
  // One second before local midnight belongs to the day before.
  TimeUtil::SetClock([] { return int64_t{1709222399}; });
  EXPECT_EQ(TimeUtil::TodayStamp(), 1709222400 - 86400);
}

}  // namespace
