// The random source and the log.
#include <gtest/gtest.h>

#include <set>
#include <thread>
#include <vector>

#include "engine/Log.h"
#include "engine/Random.h"
#include "support/TestSupport.h"

namespace {

// Two thousand draws spread over five values make a missing one all but impossible, so comparing
// the whole set also catches a range that never reaches one of its ends.
TEST(RandomTest, RangesKeepTheirBoundsAndASeedReplays) {
  eng::Random::Seed(42);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    int v = eng::Random::Range(-2, 3);
    ASSERT_GE(v, -2);
    ASSERT_LT(v, 3);  // the top is exclusive
    seen.insert(v);
    float f = eng::Random::Range(1.5f, 2.5f);
    ASSERT_GE(f, 1.5f);
    ASSERT_LE(f, 2.5f);
    float u = eng::Random::Value();
    ASSERT_GE(u, 0.f);
    ASSERT_LE(u, 1.f);
  }
  EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
  EXPECT_EQ(eng::Random::Range(5, 5), 5);
  EXPECT_EQ(eng::Random::Range(5, 1), 5);
  // The distance between these limits is 2^32 - 1, which a signed int cannot hold, so a width
  // computed as int would overflow here.
  EXPECT_EQ(eng::Random::Range(INT32_MIN, INT32_MAX) < INT32_MAX, true);

  auto draw = [] {
    std::vector<int> v;
    for (int i = 0; i < 16; ++i) v.push_back(eng::Random::Range(0, 1000000));
    return v;
  };
  eng::Random::Seed(7);
  auto a = draw();
  eng::Random::Seed(7);
  EXPECT_EQ(draw(), a);
}

TEST(LogTest, LevelsFilterAndSinksSeeTaggedRecordsFromAnyThread) {
  eng::Log::SetConsoleEnabled(false);
  test::LogCapture log(eng::LogLevel::Warning);
  eng::Log::Info("Quiet", "dropped");
  eng::Log::Warning("Shop", "low stock");
  std::thread t([] { eng::Log::Error("Net", "from a worker"); });
  // The join puts the worker's record after the warning, so records()[1] is certain to be the one
  // tagged Net.
  t.join();
  ASSERT_EQ(log.records().size(), 2u);
  EXPECT_EQ(eng::Log::Format(log.records()[0]), "[W] [Shop] low stock");
  EXPECT_EQ(log.records()[1].tag, "Net");
  eng::LogLevel l;
  EXPECT_TRUE(eng::Log::ParseLevel("debug", l));
  EXPECT_EQ(l, eng::LogLevel::Debug);
  EXPECT_FALSE(eng::Log::ParseLevel("loud", l));
  // The console switch is static, so it would stay off for later tests in the same process.
  eng::Log::SetConsoleEnabled(true);
}

}  // namespace
