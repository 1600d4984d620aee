// The hall's small effects: breathing dots numbered by RandomPoints pulse out of step for ever, and a
// particle effect that keeps moving on real time while the game's time scale is 0.
#include <gtest/gtest.h>

#include <memory>

#include "engine/Element.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/render/Particles.h"
#include "gameplay/roles/RandomPoints.h"
#include "support/TestSupport.h"
#include "ui/effects/BreathPoint.h"
#include "ui/effects/ParticalSystemIgnoreTimeScale.h"

namespace {

using game::BreathPoint;
using game::ParticalSystemIgnoreTimeScale;

// Reads x only, which stands for the whole scale in these checks.
float ScaleOf(const eng::Element& e) {
  return e.transform().localScale().x;
}

TEST(BreathPointTest, OddAndEvenPointsPulseOutOfStepForEver) {
  test::TestWorld w;
  eng::Element* points = eng::CreateElement("Points");
  auto* numbering = points->AddComponent<game::RandomPoints>();
  eng::Element* dots[3];
  for (int i = 0; i < 3; ++i) {
    dots[i] = eng::CreateElement("Dot", false, points);
    dots[i]->AddComponent<BreathPoint>();
  }
  // The numbers are dealt before the first step, when the pulses begin. Judging by the scales
  // below, dots[0] and dots[2] count as even and dots[1] as odd.
  ASSERT_EQ(numbering->SetPointsIndex(), 3);
  // A point may pulse another element than its own.
  eng::Element* halo = eng::CreateElement("Halo", false, dots[2]);
  // The halo now takes the even pulse in place of dots[2], whose own scale must stay at 1.
  dots[2]->GetComponent<BreathPoint>()->rectTransform = halo;

  w.Step();
  EXPECT_FLOAT_EQ(ScaleOf(*dots[0]), BreathPoint::kEvenStartScale);
  EXPECT_FLOAT_EQ(ScaleOf(*dots[1]), 1.f);
  EXPECT_FLOAT_EQ(ScaleOf(*halo), BreathPoint::kEvenStartScale);
  EXPECT_FLOAT_EQ(ScaleOf(*dots[2]), 1.f);

  // Frames count from the start of the test, so the loop steps only the difference: 120 - 1 = 119
  // frames, then 120, 240 and 120.
  struct Mark {
    int frames;  // from the first step
    float even, odd;
  };
  int stepped = 1;
  for (const Mark& m :
       {Mark{120, 1.f, 0.f}, Mark{240, 0.1f, 1.f}, Mark{480, 0.1f, 1.f}, Mark{600, 1.f, 0.f}}) {
    SCOPED_TRACE(m.frames);
    w.Step(m.frames - stepped);
    stepped = m.frames;
    EXPECT_NEAR(ScaleOf(*dots[0]), m.even, 0.02f);
    EXPECT_NEAR(ScaleOf(*dots[1]), m.odd, 0.02f);
    EXPECT_NEAR(ScaleOf(*halo), m.even, 0.02f);
  }
}

TEST(ParticalSystemIgnoreTimeScaleTest, ParticlesMoveOnRealTimeWhileTheGameIsHeld) {
  test::TestWorld w;
  // Builds a particle system with a second one on a child, both explicitly on game time. The
  // component is added last, when both systems exist, so any switch to real time is its doing.
  auto makeEffect = [](bool ignoring) {
    eng::Element* e = eng::CreateElement(ignoring ? "Ignoring" : "Plain");
    auto* own = e->AddComponent<eng::ParticleSystem>();
    auto* child = eng::CreateElement("Sparks", false, e)->AddComponent<eng::ParticleSystem>();
    for (eng::ParticleSystem* p : {own, child}) {
      p->unscaledTime = false;
      p->rate = 30;
      p->lifetime = 5;
    }
    if (ignoring) e->AddComponent<ParticalSystemIgnoreTimeScale>();
    return std::pair{own, child};
  };
  auto [plain, plainChild] = makeEffect(false);
  auto [own, child] = makeEffect(true);
  auto* ignore = own->element().GetComponent<ParticalSystemIgnoreTimeScale>();
  EXPECT_EQ(ignore->particle.get(), own);

  eng::Time::set_timeScale(0);
  // 60 frames are 1 s of real time, so a rate of 30 gives about 30 particles. With a lifetime of 5
  // s none expires during the test, and the counts can be compared directly.
  w.Step(60);
  EXPECT_EQ(plain->particleCount(), 0u);
  EXPECT_EQ(plainChild->particleCount(), 0u);
  EXPECT_NEAR(static_cast<double>(own->particleCount()), 30, 2);
  EXPECT_NEAR(static_cast<double>(child->particleCount()), 30, 2);
  EXPECT_DOUBLE_EQ(ignore->lastTime, eng::Time::realTime());

  // Switched off, each system keeps the clock it was given again.
  ignore->set_enabled(false);
  // The time scale is still 0, so a system back on game time must not gain a single particle in
  // the next 30 frames.
  const size_t held = own->particleCount();
  w.Step(30);
  EXPECT_EQ(own->particleCount(), held);
  EXPECT_FALSE(child->unscaledTime);
  // The scale is set through a static call, so it is put back before the test ends.
  eng::Time::set_timeScale(1);
}

}  // namespace
