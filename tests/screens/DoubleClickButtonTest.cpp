// The station button: long press on the game clock, release, single and double clicks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Element.h"
#include "engine/World.h"
#include "support/TestSupport.h"
#include "ui/button/DoubleClickButton.h"

namespace {

using game::DoubleClickButton;

// The four listeners write into one list, so a test checks the order of the events and the absence
// of others as well as the events themselves.
class DoubleClickButtonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    button = eng::CreateElement("Station", true)->AddComponent<DoubleClickButton>();
    button->onClick.AddListener(eng::Callback<>([this] { events.push_back("click"); }));
    button->OnDoubleClick().AddListener(eng::Callback<>([this] { events.push_back("double"); }));
    button->OnLongPress().AddListener(eng::Callback<>([this] { events.push_back("long"); }));
    button->OnLongPressOver().AddListener(eng::Callback<>([this] { events.push_back("over"); }));
    w.Step();
  }
  // Turns seconds into steps at 60 a second, rounded to the nearest: 0.9 gives 54 steps and 1.2
  // gives 72.
  void Hold(double seconds) { w.Step(static_cast<int>(seconds * 60 + 0.5)); }
  eng::ui::PointerEvent Event(int clicks = 1) {
    eng::ui::PointerEvent e;
    e.clickCount = clicks;
    return e;
  }
  test::TestWorld w;
  DoubleClickButton* button = nullptr;
  std::vector<std::string> events;
};

TEST_F(DoubleClickButtonTest, LongPressFiresOnceWhileHeldAndOnlyPastASecond) {
  auto e = Event();
  button->OnPointerDown(e);
  Hold(0.9);
  button->OnPointerUp(e);
  button->OnPointerClick(e);
  EXPECT_EQ(events, (std::vector<std::string>{"over", "click"}));

  events.clear();
  button->OnPointerDown(e);
  Hold(1.2);
  EXPECT_EQ(events, (std::vector<std::string>{"long"}));  // while still held
  // Another second of holding must not raise a second long press, so the release adds just "over".
  Hold(1.0);
  button->OnPointerUp(e);
  EXPECT_EQ(events, (std::vector<std::string>{"long", "over"}));

  // Dragging off the button cancels a pending long press.
  events.clear();
  button->OnPointerDown(e);
  Hold(0.5);
  // The button has been down for 0.5 s here. The wait brings the total to 1.5 s, yet leaving has
  // ended the count, and "over" is not raised either.
  button->OnPointerExit(e);
  Hold(1.0);
  EXPECT_TRUE(events.empty());
}

TEST_F(DoubleClickButtonTest, HeldTimeUnderAZeroTimeScaleDoesNotCount) {
  auto e = Event();
  button->OnPointerDown(e);
  // Three seconds of frames pass with the game clock standing still. Only the 1.1 s after the
  // scale returns to 1 count towards the press.
  w->set_timeScale(0);
  Hold(3);
  EXPECT_TRUE(events.empty());
  w->set_timeScale(1);
  Hold(1.1);
  EXPECT_EQ(events, (std::vector<std::string>{"long"}));
}

TEST_F(DoubleClickButtonTest, ClickCountsDecideTheEvent) {
  for (int clicks : {1, 2, 3, 0}) {
    auto e = Event(clicks);
    button->OnPointerClick(e);
  }
  EXPECT_EQ(events, (std::vector<std::string>{"click", "double"}));  // three or none raise nothing

  // A click arriving while the long press is still flagged is dropped.
  events.clear();
  auto e = Event();
  button->OnPointerDown(e);
  Hold(1.1);
  // No release comes before this click, so the long press still stands and "click" is missing from
  // the list.
  button->OnPointerClick(e);
  EXPECT_EQ(events, (std::vector<std::string>{"long"}));
}

}  // namespace
