// The concrete tween components: what each writes, how, and what happens without its target.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Element.h"
#include "engine/audio/Audio.h"
#include "engine/render/Camera.h"
#include "engine/render/Particles.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "support/TestSupport.h"
#include "ui/tween/TweenAlpha.h"
#include "ui/tween/TweenCanvasGroupAlpha.h"
#include "ui/tween/TweenColor.h"
#include "ui/tween/TweenHeight.h"
#include "ui/tween/TweenPosition.h"
#include "ui/tween/TweenRotation.h"
#include "ui/tween/TweenScale.h"
#include "ui/tween/TweenSlider.h"
#include "ui/tween/TweenText.h"
#include "ui/tween/TweenTransform.h"
#include "ui/tween/TweenVolume.h"
#include "ui/tween/TweenWidth.h"

namespace tween_components_test {
namespace {

using eng::Color;
using eng::Vec3;
using game::EaseType;

// Runs each tween component on a small scene and checks what reaches its target. Begin starts a
// run on an element or component, and Step advances the world for tests that need time to pass.
// Many tests switch the tween off and call Sample with a chosen factor instead, which makes the
// expected value plain arithmetic. Sample's second argument marks the end of a run, where
// reparenting or switching off a source takes place. Targets that are absent or destroyed must
// lead to a log line or to nothing at all, not to a crash.
TEST(TweenAlphaTest, AFadedOutGraphicStopsTakingTapsUnlessToldOtherwise) {
  test::TestWorld w;
  eng::Element* e = eng::CreateElement("Icon", true);
  auto* image = e->AddComponent<eng::ui::Image>();
  image->color = {0.5f, 0.25f, 1, 1};
  auto* fade = game::TweenAlpha::Begin(*e, 0.2f, 0);
  // Enough steps for the 0.2 fade to run out, since the alpha is compared with exactly 0. The
  // other three channels must come through unchanged.
  w.Step(15);
  EXPECT_EQ(image->color, (Color{0.5f, 0.25f, 1, 0}));
  EXPECT_FALSE(image->enabled());
  game::TweenAlpha::Begin(*e, 0.2f, 1);
  // A single step leaves the new fade unfinished. Any alpha above 0 is already enough to enable
  // the graphic again.
  w.Step();
  EXPECT_GT(image->color.a, 0.f);
  EXPECT_TRUE(image->enabled());
  // The flag is set through the pointer from the first Begin and still governs the next one,
  // because Begin reuses the tween already on the element.
  fade->AutoDisableByAlpha = false;
  game::TweenAlpha::Begin(*e, 0, 0);
  EXPECT_EQ(image->color.a, 0.f);
  EXPECT_TRUE(image->enabled());
}

TEST(TweenAlphaTest, WithoutItsGraphicItWritesNothingAndGoesOn) {
  test::TestWorld w;
  eng::Element* e = eng::CreateElement("Panel", true);
  eng::Element* child = eng::CreateElement("Icon", true, e);
  auto* image = child->AddComponent<eng::ui::Image>();
  auto* fade = game::TweenAlpha::Begin(*e, 1, 0);  // the first graphic below
  // Six steps stop partway through the fade, so the tween is still running when its graphic is
  // destroyed below.
  w.Step(6);
  EXPECT_LT(image->color.a, 1.f);
  eng::Destroy(child);
  w.Step(10);  // its graphic is gone: no crash, nothing written
  EXPECT_TRUE(fade->enabled());
  // A direct write with the graphic gone has no result to check. Returning normally is what is
  // asked of it.
  fade->set_value(0.5f);
}

TEST(TweenCanvasGroupAlphaTest, AddsAGroupWhenThereIsNone) {
  test::TestWorld w;
  eng::Element* e = eng::CreateElement("Panel", true);
  // The duration of 0 applies the alpha within Begin, so the group has to be added before that
  // first write.
  game::TweenCanvasGroupAlpha::Begin(*e, 0, 0.25f);
  auto* group = e->GetComponent<eng::ui::CanvasGroup>();
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->alpha, 0.25f);
}

TEST(TweenColorTest, WritesEveryTargetAndSwitchesTheLightByBrightness) {
  test::TestWorld w;
  eng::Element* e = eng::CreateElement("Lamp");
  auto* light = e->AddComponent<eng::Light>();
  auto* tc = e->AddComponent<game::TweenColor>();
  // Red, green and blue add up to 0.009 here and to 0.03 in the next call, and the light switches
  // between the two. Alpha is 1 both times, so it does not count as brightness.
  tc->set_value({0.004f, 0.004f, 0.001f, 1});
  EXPECT_FALSE(light->enabled());
  tc->set_value({0.01f, 0.01f, 0.01f, 1});
  EXPECT_TRUE(light->enabled());
  EXPECT_EQ(tc->value(), (Color{0.01f, 0.01f, 0.01f, 1}));

  eng::Element* both = eng::CreateElement("Both", true);
  auto* image = both->AddComponent<eng::ui::Image>();
  auto* sprite = both->AddComponent<eng::SpriteRenderer>();
  // One element carries two kinds of target. Both must be written, the sprite through its
  // material's colour.
  game::TweenColor::Begin(*both, 0, {1, 0, 0, 0.5f});
  EXPECT_EQ(image->color, (Color{1, 0, 0, 0.5f}));
  EXPECT_EQ(sprite->material()->color, (Color{1, 0, 0, 0.5f}));

  auto* bare = eng::CreateElement("Bare")->AddComponent<game::TweenColor>();
  // With no target to read, the value falls back to opaque black.
  EXPECT_EQ(bare->value(), (Color{0, 0, 0, 1}));
  bare->set_value({1, 1, 1, 1});  // nothing to write
}

TEST(TweenSizeTest, WholeUnitsRoundHalvesToEven) {
  test::TestWorld w;
  eng::Element* e = eng::CreateElement("Bar", true);
  eng::RectTransform& rt = *e->rectTransform();
  rt.sizeDelta = {50.9f, 100};
  auto* h = game::TweenHeight::Begin(rt, 1, 200);
  // Switched off so that the height moves by the explicit samples alone.
  h->set_enabled(false);
  // From 100 to 200, a factor of 0.125 gives 112.5, which rounds to the even 112, and 0.375 gives
  // 137.5, which rounds to 138. The width keeps its fraction because the height tween writes y
  // only.
  h->Sample(0.125f, false);
  EXPECT_EQ(rt.sizeDelta, eng::Vec2(50.9f, 112));
  h->Sample(0.375f, false);
  EXPECT_EQ(rt.sizeDelta.y, 138);
  auto* wd = game::TweenWidth::Begin(rt, 0, 80);
  EXPECT_EQ(wd->from, 50);  // read truncated toward zero
  EXPECT_EQ(rt.sizeDelta, eng::Vec2(80, 138));
}

TEST(TweenRotationTest, EulerAnglesGoTheLongWay) {
  test::TestWorld w;
  eng::Element* e = eng::CreateElement("Wheel");
  auto* r = e->AddComponent<game::TweenRotation>();
  r->set_enabled(false);
  r->from = {0, 0, 350};
  r->to = {0, 0, 10};
  // The angles are interpolated as plain numbers, so halfway from 350 to 10 is 180. Taking the
  // short way round would give 0.
  r->Sample(0.5f, false);
  EXPECT_NEAR(e->transform().localEulerAngles().z, 180, 1e-3f);
  r->easeType = EaseType::easeOutBack;
  // With the curve dropped, easeType decides the factor. easeOutBack at 0.5 is about 1.088, which
  // without the clamp would turn the wheel beyond its end at 10.
  r->animationCurve.reset();
  r->Sample(0.5f, false);  // clamped: never past its end
  EXPECT_NEAR(e->transform().localEulerAngles().z, 10, 1e-3f);
}

TEST(TweenPositionTest, AUIElementMovesByItsAnchoredPosition) {
  test::TestWorld w;
  eng::Element* parent = eng::CreateElement("Panel", true);
  parent->rectTransform()->sizeDelta = {400, 400};
  eng::Element* e = eng::CreateElement("Button", true, parent);
  // Anchoring to the corner of a 400 by 400 parent sets the anchored position apart from the local
  // position, so writing the wrong one would show. The z of 99 has no place in an anchored
  // position and is dropped.
  e->rectTransform()->anchorMin = e->rectTransform()->anchorMax = {0, 0};
  e->rectTransform()->anchoredPosition = {10, 20};
  auto* p = game::TweenPosition::Begin(*e, 0, {30, 40, 99});
  EXPECT_FALSE(p->notKanvi);
  EXPECT_EQ(p->from, Vec3(10, 20, 0));
  EXPECT_EQ(e->rectTransform()->anchoredPosition, eng::Vec2(30, 40));
  EXPECT_EQ(e->transform().localPosition().z, 0.f);

  eng::Element* plain = eng::CreateElement("Sprite");
  auto* q = game::TweenPosition::Begin(*plain, 0, {1, 2, 3});
  // An element made without a rect transform is moved by its local position, and here z is written
  // as well.
  EXPECT_TRUE(q->notKanvi);
  EXPECT_EQ(plain->transform().localPosition(), Vec3(1, 2, 3));
  game::TweenPosition::Begin(*plain, 0, {5, 5, 5}, true);
  EXPECT_EQ(plain->transform().position(), Vec3(5, 5, 5));
}

TEST(TweenScaleTest, OvershootsWithoutItsCurve) {
  test::TestWorld w;
  eng::Element* e = eng::CreateElement("Badge");
  auto* s = e->AddComponent<game::TweenScale>();
  s->set_enabled(false);
  s->to = Vec3(2);
  s->easeType = EaseType::easeOutBack;
  s->animationCurve.reset();
  // The same ease that rotation clamps is let through for scale: a factor of about 1.088 carries
  // the size past its end of 2.
  s->Sample(0.5f, false);
  EXPECT_GT(e->transform().localScale().x, 2.f);
}

TEST(TweenSliderTest, CarryFillsTheBarOverAndOver) {
  test::TestWorld w;
  eng::Element* e = eng::CreateElement("Bar", true);
  auto* slider = e->AddComponent<eng::ui::Slider>();
  auto* t = game::TweenSlider::Begin(*slider, 1, 0, 0, 3);
  t->set_enabled(false);
  t->NeedCarry = true;
  // With carry, the whole part is dropped and the bar shows the rest. From 0 to 3 the factors give
  // 1, 1.5 and 3, shown as 0, 0.5 and 0, so a whole number leaves the bar empty.
  for (auto [f, shown] : std::vector<std::pair<float, float>>{{1 / 3.f, 0}, {0.5f, 0.5f}, {1, 0}}) {
    t->Sample(f, false);
    EXPECT_NEAR(slider->value(), shown, 1e-5f) << f;
  }
  t->NeedCarry = false;
  t->to = 1.25f;
  // Without carry, exactly 1 stays a full bar (0.8 * 1.25), and only what lies above it wraps:
  // 1.25 shows 0.25. The tween's own value keeps the unwrapped 1.25.
  t->Sample(0.8f, false);  // exactly 1: a full bar
  EXPECT_EQ(slider->value(), 1.f);
  t->Sample(1, false);
  EXPECT_EQ(slider->value(), 0.25f);
  EXPECT_EQ(t->value(), 1.25f);

  test::LogCapture log;
  // Both ends are negative, so each sample is out of the slider's range. The bar is held at 0.
  t->from = -1;
  t->to = -1;
  t->Sample(0.5f, false);
  t->Sample(0.6f, false);
  EXPECT_EQ(slider->value(), 0.f);
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 1);  // said once, not every frame
  eng::DestroyImmediate(slider);
  t->Sample(0.5f, false);
  EXPECT_TRUE(log.Contains("Slider null"));
}

TEST(TweenTextTest, NumbersAreRoundedToTheirDigitsWithHalvesToEven) {
  test::TestWorld w;
  eng::Element* e = eng::CreateElement("Coins", true);
  auto* label = e->AddComponent<eng::ui::Text>();
  auto* t = game::TweenText::Begin(*label, 1, 0, 0, 100);
  t->set_enabled(false);
  t->Sample(0.125f, false);
  EXPECT_EQ(label->text, "12");
  t->Sample(0.135f, false);
  EXPECT_EQ(label->text, "14");  // 13.5
  // One decimal place turns 12.25 into 12.2, since the tie goes to the even digit.
  t->digits = 1;
  t->Sample(0.1225f, false);
  EXPECT_EQ(label->text, "12.2");  // 12.25
  // Rounding -0.2 to no decimals must not leave a minus sign in front of the zero.
  EXPECT_EQ(game::TweenText::Format(-0.2, 0), "0");
  // A number this large is written with an exponent instead of a long row of digits.
  EXPECT_EQ(game::TweenText::Format(1e30, 2), "1e+30");
  test::LogCapture log;
  eng::DestroyImmediate(label);
  t->Sample(0.5f, false);
  EXPECT_TRUE(log.Contains("Text null"));
  // The value is kept in the tween itself, so it goes on to 50 although the label is gone.
  EXPECT_EQ(t->value(), 50.f);
}

TEST(TweenTransformTest, RunsStartFromThePlacementRememberedAtTheFirst) {
  test::TestWorld w;
  eng::Element* e = eng::CreateElement("Plate");
  eng::Element* goal = eng::CreateElement("Goal");
  goal->transform().set_position({10, 0, 0});
  goal->transform().set_localScale(Vec3(3));
  auto* t = game::TweenTransform::Begin(*e, 1, goal);
  t->set_enabled(false);
  // The plate starts at the origin with a scale of 1, so halfway to the goal is x = 5 and scale 2.
  t->Sample(0.5f, false);
  EXPECT_EQ(e->transform().position(), Vec3(5, 0, 0));
  EXPECT_EQ(e->transform().localScale(), Vec3(2));
  e->transform().set_position({-50, 0, 0});
  t->Sample(0.5f, false);  // a second run: from the first run's start, not from -50
  EXPECT_EQ(e->transform().position(), Vec3(5, 0, 0));
  t->parentWhenFinished = true;
  // Marking the sample as finished triggers the reparenting. The plate must stay at the goal's
  // world x of 10 and not be shifted by its new parent.
  t->Sample(1, true);
  EXPECT_EQ(e->parent(), goal);
  EXPECT_NEAR(e->transform().position().x, 10, 1e-5f);
  eng::DestroyImmediate(goal);  // with e under it
  auto* lone = game::TweenTransform::Begin(*eng::CreateElement("Lone"), 1, nullptr);
  lone->Sample(0.5f, true);  // no end: nothing happens
}

TEST(TweenVolumeTest, NeedsAnAudioSource) {
  test::TestWorld w;
  test::LogCapture log;
  eng::Element* silent = eng::CreateElement("Silent");
  // Without a source the tween reports it, switches itself off and reads as 0.
  auto* v = game::TweenVolume::Begin(*silent, 1, 0.5f);
  EXPECT_TRUE(log.Contains("TweenVolume needs an AudioSource to work with"));
  EXPECT_FALSE(v->enabled());
  EXPECT_EQ(v->value(), 0.f);

  eng::Element* e = eng::CreateElement("Music");
  auto* source = e->AddComponent<eng::AudioSource>();
  auto* fade = game::TweenVolume::Begin(*e, 1, 0);
  fade->set_enabled(false);
  fade->Sample(0.5f, false);
  EXPECT_EQ(source->volume, 0.5f);
  EXPECT_TRUE(source->enabled());
  // Finishing at volume 0 also switches the source off, while the half volume above left it on.
  fade->Sample(1, true);
  EXPECT_FALSE(source->enabled());
}

TEST(TweenBeginTest, ANonPositiveDurationLeavesTheEndValueAndRunsNoCallbacks) {
  test::TestWorld w;
  w.Step();
  eng::Element* e = eng::CreateElement("Box", true);
  e->AddComponent<eng::ui::Image>();
  int called = 0;
  auto count = [&] { ++called; };
  // Pairs each tween with a check of its end value, so that the same check can run right after
  // Begin and again after some steps.
  std::vector<std::pair<game::UITweener*, std::function<bool()>>> cases;
  auto* s = game::TweenScale::Begin(*e, 0, Vec3(2));
  cases.emplace_back(s, [&] { return e->transform().localScale() == Vec3(2); });
  // A negative duration is treated like 0.
  auto* p = game::TweenPosition::Begin(*e, -1, {3, 4, 0});
  cases.emplace_back(p, [&] { return e->rectTransform()->anchoredPosition == eng::Vec2(3, 4); });
  auto* a = game::TweenAlpha::Begin(*e, 0, 0.5f);
  cases.emplace_back(a, [&] { return e->GetComponent<eng::ui::Image>()->color.a == 0.5f; });
  auto* r = game::TweenRotation::Begin(*e, 0, eng::QuatFromEuler({0, 0, 90}));
  cases.emplace_back(r, [&] { return std::abs(e->transform().localEulerAngles().z - 90) < 1e-3f; });
  for (auto& [tween, atEnd] : cases) {
    // The callback is added after Begin has already put the end value in place. It could still be
    // called by a later update, which the steps below rule out.
    tween->AddOnFinished(count);
    EXPECT_TRUE(atEnd());
    EXPECT_FALSE(tween->enabled());
  }
  w.Step(5);
  EXPECT_EQ(called, 0);
  for (auto& c : cases) EXPECT_TRUE(c.second());
}

}  // namespace
}  // namespace tween_components_test
