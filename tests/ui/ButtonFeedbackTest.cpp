// Hover and press feedback of buttons, and the show/hide button.
#include <gtest/gtest.h>

#include "engine/Element.h"
#include "engine/ui/Events.h"
#include "support/TestSupport.h"
#include "ui/tween/TweenPosition.h"
#include "ui/tween/TweenScale.h"
#include "ui/tween/UIButtonActivate.h"
#include "ui/tween/UIButtonOffset.h"
#include "ui/tween/UIButtonRotation.h"
#include "ui/tween/UIButtonScale.h"

namespace button_feedback_test {
namespace {

using eng::Vec2;
using eng::Vec3;

constexpr float kEps = 1e-4f;

// A release while the pointer is still over the button goes back to the rest scale of 2, not to
// the hover scale of 1. The rest is read once the component has run, so the first step has to come
// before the events.
TEST(UIButtonScaleTest, HoverPressAndReleaseScaleFromTheRest) {
  test::TestWorld w;
  eng::Element* e = eng::CreateElement("Button", true);
  e->transform().set_localScale(Vec3(2));
  auto* b = e->AddComponent<game::UIButtonScale>();
  w.Step();
  EXPECT_EQ(b->restScale(), Vec3(2));
  eng::ui::PointerEvent ev;
  b->OnPointerEnter(ev);
  auto* tween = e->GetComponent<game::TweenScale>();
  ASSERT_NE(tween, nullptr);
  EXPECT_EQ(tween->easeType, game::EaseType::linear);
  EXPECT_FLOAT_EQ(tween->duration, 0.1f);
  w.Step(3);  // a new tween's first frame steps twice: 4 of 6 frame times
  // The 0.1 s tween lasts 6 frames at 60 a second and goes from 2 to 1. Four frame times have
  // passed, so x is 2 - 4/6, about 1.333.
  EXPECT_NEAR(e->transform().localScale().x, 2 - 4 / 6.f, kEps);
  w.Step(3);
  // 4 + 3 frame times run past the 6 needed, so the tween has to stop exactly on its end value for
  // this comparison to hold.
  EXPECT_EQ(e->transform().localScale(), Vec3(1));
  b->OnPointerDown(ev);
  w.Step(6);
  EXPECT_NEAR(e->transform().localScale().x, 0.95f, kEps);
  b->OnPointerUp(ev);
  w.Step(3);
  // The way from 0.95 back to 2 is 1.05. The tween is not new this time, so there is no double
  // first step: 3 of 6 frames give 0.95 + 0.525 = 1.475.
  EXPECT_NEAR(e->transform().localScale().x, 0.95f + 1.05f * 0.5f, kEps);  // linear, over 0.1 s
  w.Step(4);
  EXPECT_EQ(e->transform().localScale(), Vec3(2));
}

TEST(UIButtonOffsetTest, PressMovesAndReleaseOrDisableReturnsExactly) {
  test::TestWorld w;
  eng::Element* panel = eng::CreateElement("Panel", true);
  panel->rectTransform()->sizeDelta = {600, 400};
  eng::Element* e = eng::CreateElement("Button", true, panel);
  // Anchored at the parent's corner: its anchored position is not its local position.
  e->rectTransform()->anchorMin = e->rectTransform()->anchorMax = {0, 0};
  e->rectTransform()->anchoredPosition = {50, 60};
  auto* b = e->AddComponent<game::UIButtonOffset>();
  w.Step();
  EXPECT_EQ(b->restPosition(), Vec3(50, 60, 0));
  eng::ui::PointerEvent ev;
  b->OnPointerDown(ev);
  w.Step(13);
  // The press offset is (2, -2), so (50, 60) becomes (52, 58).
  EXPECT_EQ(e->rectTransform()->anchoredPosition, Vec2(52, 58));
  b->OnPointerUp(ev);
  w.Step(13);
  EXPECT_EQ(e->rectTransform()->anchoredPosition, Vec2(50, 60));
  // Disabled in the middle of a press: back at once.
  b->OnPointerDown(ev);
  w.Step(4);
  // Without this check the next ones would also pass for a button that had not moved yet.
  EXPECT_NE(e->rectTransform()->anchoredPosition, Vec2(50, 60));
  b->set_enabled(false);
  EXPECT_EQ(e->rectTransform()->anchoredPosition, Vec2(50, 60));
  // A tween left running would write the position again in a later frame, which the 20 steps below
  // would show.
  EXPECT_FALSE(e->GetComponent<game::TweenPosition>()->enabled());
  w.Step(20);
  EXPECT_EQ(e->rectTransform()->anchoredPosition, Vec2(50, 60));
}

TEST(UIButtonOffsetTest, AnElementWithoutARectRestsAtItsLocalPosition) {
  test::TestWorld w;
  eng::Element* e = eng::CreateElement("Sprite");
  e->transform().set_localPosition({1, 2, 3});
  auto* b = e->AddComponent<game::UIButtonOffset>();
  eng::ui::PointerEvent ev;
  b->OnPointerDown(ev);  // before its first run: the rest is taken now
  w.Step(15);
  // (1, 2, 3) plus the offset (2, -2, 0) is (3, 0, 3); z stays as it was.
  EXPECT_EQ(e->transform().localPosition(), Vec3(3, 0, 3));
  // Leaving without a release ends the press as well.
  b->OnPointerExit(ev);
  w.Step(15);
  EXPECT_EQ(e->transform().localPosition(), Vec3(1, 2, 3));
}

TEST(UIButtonRotationTest, PressTurnsOnTopOfTheRestRotation) {
  test::TestWorld w;
  eng::Element* e = eng::CreateElement("Button", true);
  e->transform().set_localEulerAngles({0, 0, 30});
  auto* b = e->AddComponent<game::UIButtonRotation>();
  b->pressed = {0, 0, 10};
  w.Step();
  eng::ui::PointerEvent ev;
  b->OnPointerDown(ev);
  w.Step(13);
  // The rest angle of 30 plus the pressed 10.
  EXPECT_NEAR(e->transform().localEulerAngles().z, 40, 1e-3f);
  b->OnPointerUp(ev);
  w.Step(13);
  EXPECT_NEAR(e->transform().localEulerAngles().z, 30, 1e-3f);
}

TEST(UIButtonActivateTest, ShowsOrHidesItsTargetOnClick) {
  test::TestWorld w;
  eng::Element* panel = eng::CreateElement("Panel");
  panel->SetActive(false);
  auto* b = eng::CreateElement("Button")->AddComponent<game::UIButtonActivate>();
  eng::ui::PointerEvent ev;
  b->OnPointerClick(ev);  // no target: nothing
  b->target = panel;
  b->OnPointerClick(ev);
  // The state has not been set yet, so showing the target is the default.
  EXPECT_TRUE(panel->activeSelf());
  b->state = false;
  b->OnPointerClick(ev);
  EXPECT_FALSE(panel->activeSelf());
}

}  // namespace
}  // namespace button_feedback_test
