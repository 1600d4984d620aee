// Keyframe curves: Hermite segments, held ends, and their template form.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ReflectionJson.h"
#include "engine/tween/KeyframeCurve.h"

namespace tween_curve_test {
namespace {

using eng::Keyframe;
using eng::KeyframeCurve;

TEST(KeyframeCurveTest, TheDefaultCurveGivesBackItsInput) {
  KeyframeCurve c = KeyframeCurve::Identity01();
  for (float t : {0.f, 0.1f, 0.25f, 0.5f, 0.75f, 0.9990234f, 1.f}) EXPECT_EQ(c.Evaluate(t), t) << t;
  // Outside the keys the ends hold: overshooting eases come out clamped.
  EXPECT_EQ(c.Evaluate(1.0876975f), 1.f);
  EXPECT_EQ(c.Evaluate(-0.0876975f), 0.f);
}

TEST(KeyframeCurveTest, SegmentsAreCubicHermite) {
  // Flat tangents: smoothstep between the keys.
  KeyframeCurve flat({{0, 0, 0, 0}, {2, 4, 0, 0}});
  EXPECT_FLOAT_EQ(flat.Evaluate(1), 2);
  EXPECT_FLOAT_EQ(flat.Evaluate(0.5f), 4 * (3 * 0.0625f - 2 * 0.015625f));
  // Tangents are per unit of time: slope 2 over a 2-second segment.
  KeyframeCurve sloped({{0, 0, 0, 2}, {2, 4, 2, 0}});
  EXPECT_FLOAT_EQ(sloped.Evaluate(1), 2);
  EXPECT_FLOAT_EQ(sloped.Evaluate(0.5f), 1);
  // Three keys, given out of order; the middle one peaks.
  KeyframeCurve peak({{1, 0, 0, 0}, {0, 0, 0, 0}, {0.5f, 1, 0, 0}});
  EXPECT_FLOAT_EQ(peak.Evaluate(0.5f), 1);
  EXPECT_FLOAT_EQ(peak.Evaluate(0.25f), 0.5f);
  EXPECT_FLOAT_EQ(peak.Evaluate(0.75f), 0.5f);
  EXPECT_EQ(peak.keys().front().time, 0.f);
}

TEST(KeyframeCurveTest, DegenerateCurves) {
  EXPECT_EQ(KeyframeCurve().Evaluate(0.5f), 0.f);
  KeyframeCurve one({{0.3f, 7, 0, 0}});
  EXPECT_EQ(one.Evaluate(-5), 7.f);
  EXPECT_EQ(one.Evaluate(5), 7.f);
  KeyframeCurve stepped({{0, 1, 0, INFINITY}, {1, 3, 0, 0}});
  EXPECT_EQ(stepped.Evaluate(0.9f), 1.f);
  EXPECT_EQ(KeyframeCurve::Identity01().Evaluate(NAN), 0.f);
}

struct NoRefs : eng::JsonReadContext, eng::JsonWriteContext {
  eng::Object* ReadRef(const eng::Json&, const eng::TypeInfo&) override { return nullptr; }
  eng::Json WriteRef(const eng::Object*) override { return nullptr; }
};

TEST(KeyframeCurveTest, TemplatesWriteKeysAsArrays) {
  NoRefs ctx;
  std::optional<KeyframeCurve> c;
  eng::FieldCodec<std::optional<KeyframeCurve>>::FromJson(eng::Json::parse("[[0,0,0,1],[1,1,1,0]]"), c, ctx);
  ASSERT_TRUE(c);
  EXPECT_EQ(*c, KeyframeCurve::Identity01());
  EXPECT_EQ(eng::FieldCodec<std::optional<KeyframeCurve>>::ToJson(c, ctx),
            eng::Json::parse("[[0,0,0,1],[1,1,1,0]]"));
  eng::FieldCodec<std::optional<KeyframeCurve>>::FromJson(nullptr, c, ctx);
  EXPECT_FALSE(c);
  KeyframeCurve k;
  EXPECT_THROW(eng::FieldCodec<KeyframeCurve>::FromJson(eng::Json::parse("[[0,\"a\"]]"), k, ctx),
               eng::FieldError);
  EXPECT_THROW(eng::FieldCodec<KeyframeCurve>::FromJson(eng::Json::parse("[[0,1,2]]"), k, ctx),
               eng::FieldError);
}

}  // namespace
}  // namespace tween_curve_test
