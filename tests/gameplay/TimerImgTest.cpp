// The station's radial timer: which ring and background each mode shows, how it fills on game time,
// when its callback runs, and what stopping a fill leaves behind.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Element.h"
#include "engine/World.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "gameplay/stations/TimerImg.h"
#include "support/TestSupport.h"

namespace {

using eng::ui::Image;
using game::TimerImg;

// Builds a timer with two backgrounds and two rings, wired by hand and hidden, as each test's
// starting point. A test starts a fill, moves game time with Advance, and reads the rings and a
// callback counter. The world is a member, so it exists before SetUp creates elements in it.
class TimerImgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = eng::CreateElement("Timer", true);
    bgGreen = AddImage("BgGreen");
    bgRed = AddImage("BgRed");
    green = AddImage("Green");
    yellow = AddImage("Yellow");
    timer = root->AddComponent<TimerImg>();
    timer->timerBgGreen = bgGreen;
    timer->timerBgRed = bgRed;
    timer->greenImg = green;
    timer->yellowImg = yellow;
    // Left over from an earlier fill: every mode starts from empty rings.
    green->fillAmount = 0.7f;
    // The two leftovers differ from each other and from 0, so a ring that was not emptied is
    // noticed.
    yellow->fillAmount = 0.4f;
    root->SetActive(false);  // the stations hide their timer between uses
  }

  Image* AddImage(const char* name) {
    eng::Element* e = eng::CreateElement(name, true, root);
    auto* img = e->AddComponent<Image>();
    img->type = Image::Type::Filled;
    return img;
  }

  // Steps whole frames of 1/60 s until `seconds` of game time have passed since the last call.
  void Advance(double seconds) { w.Step(static_cast<int>(seconds * 60.0 + 0.5)); }

  test::TestWorld w;
  eng::Element* root = nullptr;
  Image* bgGreen = nullptr;
  Image* bgRed = nullptr;
  Image* green = nullptr;
  Image* yellow = nullptr;
  TimerImg* timer = nullptr;
};

struct ModeCase {
  const char* name;
  bool green;         // green background and ring, else red background and yellow ring
  float halfway;      // fill at half time: 0.5 linear, 0.75 the default ease-out
  // Only GreenEndReset sets this; in the other modes the callback still finds the ring full.
  bool emptiedAtEnd;  // both rings are emptied before the callback
  // Takes the timer as an argument because a new one is built for each case, so the table cannot
  // bind one in advance.
  std::function<void(TimerImg&, float, TimerImg::Finish)> start;
};

TEST_F(TimerImgTest, EveryModeShowsItsRingFillsItOnTimeAndCallsBackOnce) {
  const std::vector<ModeCase> cases = {
      {"Green", true, 0.5f, false, [](TimerImg& t, float s, auto f) { t.FillTimerImgGreen(s, f); }},
      {"GreenEndReset", true, 0.5f, true,
       [](TimerImg& t, float s, auto f) { t.FillTimerImgGreenEndReset(s, f); }},
      {"GreenCanStop", true, 0.75f, false,
       [](TimerImg& t, float s, auto f) { t.FillTimerImgGreenCanStop(s, f); }},
      {"Yellow", false, 0.75f, false, [](TimerImg& t, float s, auto f) { t.FillTimerImgYellow(s, f); }},
      {"YellowCanStop", false, 0.5f, false,
       [](TimerImg& t, float s, auto f) { t.FillTimerImgYellowCanStop(s, f); }},
  };
  // The framework has already run SetUp once; that timer is removed so the loop can build a fresh
  // one, with leftover fills, for each case.
  eng::DestroyImmediate(root);
  for (const ModeCase& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    Image* ring = c.green ? green : yellow;
    Image* other = c.green ? yellow : green;
    int calls = 0;
    // -1 lies outside the range of a fill, so a callback that never ran cannot pass for an empty
    // ring.
    float ringAtCallback = -1, otherAtCallback = -1;
    // The callback captures this iteration's locals by reference, so the timer must be destroyed
    // before the iteration ends.
    c.start(*timer, 2.f, [&] {
      ++calls;
      ringAtCallback = ring->fillAmount;
      otherAtCallback = other->fillAmount;
    });

    EXPECT_TRUE(root->activeSelf());
    EXPECT_EQ(bgGreen->element().activeSelf(), c.green);
    EXPECT_EQ(bgRed->element().activeSelf(), !c.green);
    EXPECT_FLOAT_EQ(green->fillAmount, 0.f);
    EXPECT_FLOAT_EQ(yellow->fillAmount, 0.f);

    // Half of the 2 s fill. A linear ring stands at 0.5; a quadratic ease-out stands at 1 - 0.5 *
    // 0.5 = 0.75.
    Advance(1.0);
    EXPECT_NEAR(ring->fillAmount, c.halfway, 0.01f);
    EXPECT_FLOAT_EQ(other->fillAmount, 0.f);
    EXPECT_EQ(calls, 0);

    // 63 more frames make 123, or 2.05 s, a little past the end so that rounding in the frame
    // times cannot decide the result.
    Advance(1.05);
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(ringAtCallback, c.emptiedAtEnd ? 0.f : 1.f);
    EXPECT_FLOAT_EQ(otherAtCallback, 0.f);
    EXPECT_TRUE(root->activeSelf()) << "the station hides its timer, not the timer itself";

    // Another second with the timer left alone shows that the fill does not repeat.
    Advance(1.0);
    EXPECT_EQ(calls, 1);
    eng::DestroyImmediate(root);
  }
}

// Half a second is 30 frames, and the checks at 27 and 33 frames lie three frames to either side
// of the end.
TEST_F(TimerImgTest, QuickCookFillsInHalfASecond) {
  int calls = 0;
  timer->FillTimerImgGreen(0.5f, [&] { ++calls; });
  w.Step(27);  // 0.45 s
  EXPECT_EQ(calls, 0);
  EXPECT_LT(green->fillAmount, 1.f);
  w.Step(6);  // 0.55 s
  EXPECT_EQ(calls, 1);
  EXPECT_FLOAT_EQ(green->fillAmount, 1.f);
  w.Step(60);
  EXPECT_EQ(calls, 1);
}

// The first fill runs from 0 to 1 s and the second from 0.5 to 1.5 s. At 1.05 s only the first has
// called back, and at 1.55 s both have, in the order they were started.
TEST_F(TimerImgTest, ASecondFillDoesNotCancelTheFirst) {
  std::vector<std::string> calls;
  timer->FillTimerImgGreen(1.f, [&] { calls.push_back("first"); });
  Advance(0.5);
  timer->FillTimerImgGreen(1.f, [&] { calls.push_back("second"); });
  Advance(0.55);
  EXPECT_EQ(calls, std::vector<std::string>{"first"});
  Advance(0.5);
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
  Advance(1.0);
  EXPECT_EQ(calls.size(), 2u);
}

TEST_F(TimerImgTest, KillingTheBurnCountdownKeepsThePartialRingAndSkipsTheCallback) {
  int calls = 0;
  // The returned handle is what lets a station stop the countdown; the fill is linear, so 7 of 14
  // s leaves the ring at 0.5.
  eng::Tween burn = timer->FillTimerImgYellowCanStop(14.f, [&] { ++calls; });
  ASSERT_TRUE(burn.IsActive());
  Advance(7.0);
  burn.Kill();
  const float left = yellow->fillAmount;
  EXPECT_NEAR(left, 0.5f, 0.01f);
  // This reaches 17 s, past the 14 s at which the callback would have run.
  Advance(10.0);
  EXPECT_EQ(calls, 0);
  EXPECT_FLOAT_EQ(yellow->fillAmount, left);
  EXPECT_FALSE(burn.IsActive());
}

TEST_F(TimerImgTest, AZeroTimeScaleFreezesTheRing) {
  int calls = 0;
  timer->FillTimerImgGreen(1.f, [&] { ++calls; });
  Advance(0.5);
  const float held = green->fillAmount;
  w->set_timeScale(0);
  // Five seconds of frames would finish a 1 s fill several times over, but at scale 0 they add no
  // game time.
  Advance(5.0);
  EXPECT_FLOAT_EQ(green->fillAmount, held);
  EXPECT_EQ(calls, 0);
  w->set_timeScale(1);
  // 0.5 s before the pause and 0.55 s after it make 1.05 s of game time, so the fill resumes where
  // it stood and does not start over.
  Advance(0.55);
  EXPECT_EQ(calls, 1);
}

TEST_F(TimerImgTest, AMissingRingIsLoggedAndTheStationStillGetsItsCallback) {
  // The capture has to exist before the fill starts, because the missing ring is reported during
  // that call.
  test::LogCapture log;
  timer->greenImg = nullptr;
  timer->timerBgRed = nullptr;
  int calls = 0;
  timer->FillTimerImgGreen(1.f, [&] { ++calls; });
  EXPECT_TRUE(log.Contains("greenImg"));
  Advance(1.05);
  EXPECT_EQ(calls, 1);
  // The ring that is present is still emptied from its leftover 0.4, although the other one is
  // missing.
  EXPECT_FLOAT_EQ(yellow->fillAmount, 0.f);
}

TEST_F(TimerImgTest, AnEmptyCallbackIsAllowedAndDestroyingTheTimerStopsItsFill) {
  timer->FillTimerImgYellow(1.f);
  Advance(1.05);
  EXPECT_FLOAT_EQ(yellow->fillAmount, 1.f);

  int calls = 0;
  timer->FillTimerImgGreen(1.f, [&] { ++calls; });
  Advance(0.5);
  // Only the component is destroyed. Its element and the ring images live on, so the callback must
  // stay away because the timer itself is gone.
  eng::DestroyImmediate(timer);
  Advance(1.0);
  EXPECT_EQ(calls, 0);
}

}  // namespace
