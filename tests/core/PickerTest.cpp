// The weighted picker: the axis of running totals, its failures, and picks that follow the weights.
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/random/RandomBuilder.h"
#include "engine/Random.h"

namespace picker_test {
namespace {

using game::RandomBuilder;

// The running totals are 1, 4 and 4, so "a" owns point 0, "b" owns points 1 to 3, and "none", with
// weight 0, owns no point.
TEST(PickerTest, EachKeyOwnsAShareOfTheAxisAsWideAsItsWeight) {
  RandomBuilder<std::string> b(std::map<std::string, int>{{"a", 1}, {"b", 3}, {"none", 0}});
  EXPECT_EQ(b.maxPoint(), 4);
  const std::vector<std::pair<int, std::string>> cases = {{0, "a"}, {1, "b"}, {2, "b"}, {3, "b"}};
  for (const auto& [point, key] : cases) EXPECT_EQ(b.Pick(point), key) << point;
  // maxPoint() is one past the last valid point, so both it and -1 lie outside the axis.
  EXPECT_THROW(b.Pick(4), std::logic_error);
  EXPECT_THROW(b.Pick(-1), std::logic_error);
}

TEST(PickerTest, NoWeightAtAllFailsOnEveryPick) {
  // No entries, or nothing but zeros, leaves an axis with no points. Three tries show that the
  // first failure does not change how later picks behave.
  for (const auto& weights : {std::map<int, int>{}, std::map<int, int>{{1, 0}, {2, 0}}}) {
    RandomBuilder<int> b(weights);
    for (int i = 0; i < 3; ++i) {
      try {
        b.GetNext();
        FAIL() << "a pick from no weights";
      } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "产生器逻辑出错");
      }
    }
  }
}

TEST(PickerTest, WeightsThatBreakTheAxisFailAtConstruction) {
  // Running totals 2, 1, 2: the negative weight brings two entries to the same point.
  using W = std::vector<std::pair<char, int>>;
  EXPECT_THROW(RandomBuilder<char>(W{{'a', 2}, {'b', -1}, {'c', 1}}), std::invalid_argument);
  // INT_MAX + 1 does not fit in an int, so this total has to be refused rather than wrapped to a
  // negative one.
  EXPECT_THROW(RandomBuilder<char>(W{{'a', INT_MAX}, {'b', 1}}), std::invalid_argument);
}

TEST(PickerTest, SeededPicksFollowTheWeights) {
  const std::vector<std::pair<char, int>> weights = {{'a', 1}, {'b', 2}, {'c', 3}, {'d', 4}, {'z', 0}};
  RandomBuilder<char> b(weights);
  // A fixed seed repeats the same draws on each run, so the statistical limit below cannot fail by
  // chance now and then.
  eng::Random::Seed(20240611);
  constexpr int kDraws = 20000;
  std::map<char, int> seen;
  for (int i = 0; i < kDraws; ++i) ++seen[b.GetNext()];
  EXPECT_EQ(seen.count('z'), 0u);
  // Pearson's chi-square over 4 keys (3 degrees of freedom): 16.27 is the 0.1% tail.
  double chi2 = 0;
  for (const auto& [key, weight] : weights) {
    if (weight == 0) continue;
    // The weights add up to 10, so the expected counts are 2000, 4000, 6000 and 8000. The zero
    // weight is skipped above because it would divide by zero here.
    const double expected = kDraws * weight / 10.0;
    const double d = seen[key] - expected;
    chi2 += d * d / expected;
  }
  EXPECT_LT(chi2, 16.27);
}

}  // namespace
}  // namespace picker_test
