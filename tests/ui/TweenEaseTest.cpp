// The ease curves of the tween components: every curve against its formula, the golden values, and
// the numbers that fall back to linear.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <utility>

#include "engine/Reflection.h"
#include "ui/tween/EaseManager.h"
#include "ui/tween/EaseType.h"

namespace tween_ease_test {
namespace {

using game::EaseManager;
using game::EaseType;

// Checks the ease functions as pure arithmetic, with no world or elements. Each row of the table
// holds one curve's expected results, and a loop feeds every row through EasingFromType, first
// from 0 to 1 and then over a falling range. Further tests pin a few values more tightly, cover
// numbers that name no curve and inputs outside 0 to 1, and try the angle and punch helpers. The
// last one checks the registered names, whose count must agree with the number of rows.
struct Row {
  EaseType type;
  std::array<float, 5> at;  // from 0 to 1 at t = 0, 0.25, 0.5, 0.75, 1
  // A start other than 0 and a negative change show that both enter the formula. For easeInQuad it
  // is 2 - 5 * 0.09 = 1.55, and for linear 2 - 5 * 0.3 = 0.5.
  float ranged;             // from 2 to -3 at t = 0.3
};

// Worked out from the curves' formulas in double precision.
const Row kTable[] = {
    {EaseType::easeInQuad, {0.0f, 0.0625f, 0.25f, 0.5625f, 1.0f}, 1.55f},
    {EaseType::easeOutQuad, {0.0f, 0.4375f, 0.75f, 0.9375f, 1.0f}, -0.55f},
    {EaseType::easeInOutQuad, {0.0f, 0.125f, 0.5f, 0.875f, 1.0f}, 1.1f},
    {EaseType::easeInCubic, {0.0f, 0.015625f, 0.125f, 0.421875f, 1.0f}, 1.865f},
    {EaseType::easeOutCubic, {0.0f, 0.578125f, 0.875f, 0.984375f, 1.0f}, -1.285f},
    {EaseType::easeInOutCubic, {0.0f, 0.0625f, 0.5f, 0.9375f, 1.0f}, 1.46f},
    {EaseType::easeInQuart, {0.0f, 0.00390625f, 0.0625f, 0.31640625f, 1.0f}, 1.9595f},
    {EaseType::easeOutQuart, {0.0f, 0.68359375f, 0.9375f, 0.99609375f, 1.0f}, -1.7995f},
    {EaseType::easeInOutQuart, {0.0f, 0.03125f, 0.5f, 0.96875f, 1.0f}, 1.676f},
    {EaseType::easeInQuint, {0.0f, 0.0009765625f, 0.03125f, 0.237304688f, 1.0f}, 1.98785f},
    {EaseType::easeOutQuint, {0.0f, 0.762695312f, 0.96875f, 0.999023438f, 1.0f}, -2.15965f},
    {EaseType::easeInOutQuint, {0.0f, 0.015625f, 0.5f, 0.984375f, 1.0f}, 1.8056f},
    {EaseType::easeInSine, {0.0f, 0.0761204745f, 0.292893245f, 0.617316618f, 1.00000007f}, 1.45503257f},
    {EaseType::easeOutSine, {0.0f, 0.382683449f, 0.707106807f, 0.923879554f, 1.0f}, -0.269952597f},
    {EaseType::easeInOutSine, {0.0f, 0.146446614f, 0.500000012f, 0.853553403f, 1.0f}, 0.969463103f},
    {EaseType::easeInExpo, {0.0009765625f, 0.00552427173f, 0.03125f, 0.176776695f, 1.0f}, 1.9609375f},
    {EaseType::easeOutExpo, {0.0f, 0.823223305f, 0.96875f, 0.994475728f, 0.999023438f}, -2.375f},
    {EaseType::easeInOutExpo, {0.00048828125f, 0.015625f, 0.5f, 0.984375f, 0.999511719f}, 1.84375f},
    {EaseType::easeInCirc, {0.0f, 0.0317541634f, 0.133974596f, 0.338562172f, 1.0f}, 1.76969601f},
    {EaseType::easeOutCirc, {0.0f, 0.661437828f, 0.866025404f, 0.968245837f, 1.0f}, -1.57071421f},
    {EaseType::easeInOutCirc, {0.0f, 0.0669872981f, 0.5f, 0.933012702f, 1.0f}, 1.5f},
    {EaseType::linear, {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}, 0.5f},
    {EaseType::spring, {0.0f, 0.663336712f, 1.0510158f, 0.986345139f, 1.0f}, -1.80709952f},
    {EaseType::easeInBounce, {-1.00000017e-08f, 0.0273437687f, 0.23437499f, 0.52734375f, 1.0f}, 1.65312483f},
    {EaseType::easeOutBounce, {0.0f, 0.47265625f, 0.76562501f, 0.972656231f, 1.00000001f}, -1.403125f},
    {EaseType::easeInOutBounce,
     {-5.00000086e-09f, 0.117187495f, 0.5f, 0.882812505f, 1.00000001f},
     1.77500008f},
    {EaseType::easeInBack, {0.0f, -0.0641365625f, -0.0876975f, 0.182590312f, 1.0f}, 2.4009977f},
    {EaseType::easeOutBack, {2.22044605e-16f, 0.817409688f, 1.0876975f, 1.06413656f, 1.0f}, -2.5356613f},
    {EaseType::easeInOutBack, {0.0f, -0.0996818375f, 0.5f, 1.09968184f, 1.0f}, 2.39416738f},
    {EaseType::easeInElastic, {0.0f, -0.00552427173f, -0.01562499f, 0.0883883796f, 1.0f}, 2.01953127f},
    {EaseType::easeOutElastic, {0.0f, 0.911611635f, 1.01562499f, 1.00552427f, 1.0f}, -2.375f},
    {EaseType::easeInOutElastic, {0.0f, -0.007812495f, 0.5f, 1.0078125f, 1.0f}, 2.07812504f},
    {EaseType::punch, {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}, 0.5f},
};

TEST(EaseTest, EveryCurveFollowsItsFormula) {
  constexpr float ts[] = {0, 0.25f, 0.5f, 0.75f, 1};
  // Stops the test if a row is missing, since the loop can check only the curves that are listed.
  // A new curve needs a row here and a higher count both here and in the names test.
  ASSERT_EQ(std::size(kTable), 33u);
  for (const Row& row : kTable) {
    // The ends are checked like any other point, because not every curve meets them exactly:
    // easeInExpo starts at 2^-10, about 0.00098, and easeOutExpo ends that much short of 1.
    for (int i = 0; i < 5; ++i)
      EXPECT_NEAR(EaseManager::EasingFromType(0, 1, ts[i], row.type), row.at[i], 1e-6f)
          << "type " << static_cast<int>(row.type) << " at " << ts[i];
    // The tolerance is wider than above because the change of -5 also scales the rounding error of
    // the curve.
    EXPECT_NEAR(EaseManager::EasingFromType(2, -3, 0.3f, row.type), row.ranged, 1e-5f)
        << "type " << static_cast<int>(row.type) << " from 2 to -3";
  }
}

TEST(EaseTest, GoldenValues) {
  // The back curve dips below its start: 0.25 * (2.70158 * 0.5 - 1.70158) = -0.0876975.
  // easeOutBack mirrors it, passing 1 by the same amount.
  EXPECT_FLOAT_EQ(EaseManager::EasingFromType(0, 1, 0.5f, EaseType::easeInBack), -0.0876975f);
  EXPECT_FLOAT_EQ(EaseManager::EasingFromType(0, 1, 0.5f, EaseType::easeOutBack), 1.0876975f);
  // Compared exactly, unlike the table. At 0.5 the curve is on its second arc: 7.5625 * (0.5 - 1.5
  // / 2.75)^2 + 0.75 = 0.015625 + 0.75.
  EXPECT_EQ(EaseManager::EasingFromType(0, 1, 0.5f, EaseType::easeOutBounce), 0.765625f);
  EXPECT_NEAR(EaseManager::EasingFromType(0, 1, 0.5f, EaseType::spring), 1.0510158f, 2e-7f);
  // The exponential curves are not snapped to their ends, so a caller that needs the precise end
  // value must set it itself.
  EXPECT_EQ(EaseManager::EasingFromType(0, 1, 1, EaseType::easeOutExpo), 0.9990234375f);
  EXPECT_EQ(EaseManager::EasingFromType(0, 1, 0, EaseType::easeInExpo), 0.0009765625f);
  // The named operations are the same curves.
  EXPECT_EQ(EaseManager::easeOutBack(0, 1, 0.5f),
            EaseManager::EasingFromType(0, 1, 0.5f, EaseType::easeOutBack));
  EXPECT_EQ(EaseManager::spring(3, 5, 0.2f), EaseManager::EasingFromType(3, 5, 0.2f, EaseType::spring));
}

TEST(EaseTest, PunchAndUnknownNumbersAreLinear) {
  // 32 is punch, which has no curve of its own in EasingFromType. The others lie outside the enum
  // on either side, and the cast lets them through as a bad stored number would. From 2 to 6 each
  // must give 2 + 4t, so 3.2 at 0.3.
  for (int n : {32, -1, 33, 40, -1000})
    for (float t : {0.f, 0.3f, 1.f})
      EXPECT_EQ(EaseManager::EasingFromType(2, 6, t, static_cast<EaseType>(n)), 2 + 4 * t)
          << n << " at " << t;
  // Linear and spring clamp their input; the other curves take it as it comes.
  EXPECT_EQ(EaseManager::EasingFromType(0, 1, 1.5f, EaseType::linear), 1.f);
  EXPECT_EQ(EaseManager::EasingFromType(0, 1, -0.5f, EaseType::spring), 0.f);
  // Unclamped input keeps following the formula: 2 squared is 4, well past the end of 1.
  EXPECT_EQ(EaseManager::EasingFromType(0, 1, 2, EaseType::easeInQuad), 4.f);
}

TEST(EaseTest, AnglesAndPunch) {
  // The difference of -340 is more than half a turn, so 20 degrees are added instead. Halfway is
  // 350 + 10 = 360, and the result is not wrapped back to 0.
  EXPECT_FLOAT_EQ(EaseManager::clerp(350, 10, 0.5f), 360);  // the short way, past 360
  // The same way round in reverse: 20 degrees are taken off, and half of that leads from 10 to 0.
  EXPECT_FLOAT_EQ(EaseManager::clerp(10, 350, 0.5f), 0);
  // A difference of 40 is under half a turn, so this is plain interpolation.
  EXPECT_FLOAT_EQ(EaseManager::clerp(10, 50, 0.5f), 30);
  // The first argument is the amplitude. Punch swings around 0 and must be at rest at both ends.
  EXPECT_EQ(EaseManager::punch(2, 0), 0.f);
  EXPECT_EQ(EaseManager::punch(2, 1), 0.f);
  // Here the sine is at 1, which leaves the amplitude times the decay: 2 * 2^(-10 * 0.075), about
  // 1.19.
  EXPECT_NEAR(EaseManager::punch(2, 0.075f), 2 * std::exp2(-0.75f), 1e-6f);  // the first crest
}

TEST(EaseTest, TemplatesNameTheCurves) {
  auto* names = eng::EnumNames::Get(typeid(EaseType));
  // A type without registered names gives null, so this has to stop the test before the pointer is
  // used.
  ASSERT_NE(names, nullptr);
  ASSERT_EQ(names->size(), 33u);
  // Each entry checked sits at the index equal to its number. Inserting or moving a curve in the
  // enum would shift the numbers that templates' names stand for.
  EXPECT_EQ((*names)[27], (std::pair<std::string, int64_t>{"easeOutBack", 27}));
  EXPECT_EQ((*names)[32], (std::pair<std::string, int64_t>{"punch", 32}));
}

}  // namespace
}  // namespace tween_ease_test
