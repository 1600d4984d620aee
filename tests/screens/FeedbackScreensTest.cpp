// The small feedback screens: the toast, the busy indicator, the black fade overlay, the alert dialog
// and the show animations that screen templates carry. Everything but the alert must run on real time,
// so the timing tests hold the game at time scale 0.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Element.h"
#include "engine/Resources.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "screens/common/Black.h"
#include "screens/common/CommonDialog.h"
#include "screens/common/CommonTip.h"
#include "screens/common/DialogTween.h"
#include "screens/common/ModTip.h"
#include "screens/common/TweenOnUIShow.h"
#include "screens/common/UIFadeIn.h"
#include "screens/common/WaitTip.h"
#include "screens/lobby/LobbyUIMod.h"
#include "support/TestSupport.h"
#include "ui/stack/UIGroup.h"
#include "ui/tween/TweenScale.h"

namespace {

using game::Black;
using game::CommonDialog;
using game::CommonTip;
using game::WaitTip;

// Frames of the fixed step that make up `seconds`.
int FramesOf(double seconds) {
  // Adding 0.5 before the cast rounds to the nearest frame. With a step of 1/60, 0.25 s divides to
  // about 15; a quotient a hair below 15 would otherwise be cut to 14 and the wait would end a
  // frame early.
  return static_cast<int>(seconds / test::kStep + 0.5);
}

// Fixture that freezes scaled time around a test. Only tweens and delays on unscaled time can
// progress, so one that runs on game time by mistake fails the timing checks.
class FeedbackTest : public ::testing::Test {
 protected:
  void SetUp() override { eng::Time::set_timeScale(0); }
  void TearDown() override {
    // The time scale is static, so it goes back to 1 here; left at 0 it would freeze scaled time
    // for the tests that follow.
    eng::Time::set_timeScale(1);
    w->Shutdown();
  }
  // Moves the world on by whole frames, and each call is rounded on its own. Tests therefore look
  // a little before or after a boundary, not exactly on it.
  void Wait(double seconds) { w.Step(FramesOf(seconds)); }
  // A shipped template, instantiated as a root of the test scene.
  static eng::Element* Make(const char* path) {
    eng::Template* t = eng::Resources::Load<eng::Template>(path);
    // A template that cannot be loaded gives null and no test failure, so callers assert on the
    // result before using it.
    return t ? eng::Instantiate(*t) : nullptr;
  }
  static eng::Element* MakeModule(const char* name) {
    eng::Element* e = eng::CreateElement(name, true);
    e->AddComponent<eng::ui::Canvas>();
    return e;
  }

  test::TestWorld w;
};

// ---- toast ----

class ToastTest : public FeedbackTest {
 protected:
  void SetUp() override {
    FeedbackTest::SetUp();
    // The module must exist before the first Show: without one a toast is only logged and no
    // instance is created.
    mod = MakeModule("ModTip")->AddComponent<game::ModTip>();
  }
  // This and visible() go through the static instance, which is null until a Show has created it.
  float alpha() const { return CommonTip::Ins()->CanvasGroup->alpha; }
  bool visible() const { return CommonTip::Ins()->element().activeSelf(); }
  game::ModTip* mod = nullptr;
};

TEST_F(ToastTest, FadesInHoldsAndFadesOutOverTwoSecondsOfRealTime) {
  CommonTip::Show("Purchase complete");
  ASSERT_NE(CommonTip::Ins(), nullptr);
  EXPECT_EQ(CommonTip::Ins()->element().parent(), &mod->element());
  EXPECT_EQ(CommonTip::Ins()->Content->text, "Purchase complete");
  EXPECT_TRUE(visible());
  EXPECT_FLOAT_EQ(alpha(), 0.f);

  // `at` counts from the Show, not from the previous mark, and the alpha range includes both ends.
  struct Mark {
    double at;
    float minAlpha, maxAlpha;
    bool shown;
  };
  // The samples lie inside the phases and not on their borders, where one frame of rounding would
  // decide the result. Equal limits pin alpha to one value.
  const std::vector<Mark> marks = {
      {0.1, 0.05f, 0.95f, true},                             // fading in
      {0.3, 1.f, 1.f, true},                                 // held
      {1.35, 1.f, 1.f, true},    {1.7, 0.05f, 0.95f, true},  // fading out
      {2.05, 0.f, 0.f, false},                               // hidden
  };
  double now = 0;
  for (const Mark& m : marks) {
    // Marks are absolute, so only the difference is waited: 0.1, 0.2, 1.05, 0.35 and 0.35 s, which
    // add up to 2.05.
    Wait(m.at - now);
    now = m.at;
    SCOPED_TRACE(m.at);
    EXPECT_EQ(visible(), m.shown);
    EXPECT_GE(alpha(), m.minAlpha);
    EXPECT_LE(alpha(), m.maxAlpha);
  }
}

TEST_F(ToastTest, ANewToastReplacesTheRunningOneAndRunsItsFullTime) {
  CommonTip::Show("first");
  CommonTip* tip = CommonTip::Ins();
  // Half a second falls in the hold phase, so the drop from 1 to 0 below can only come from the
  // second Show.
  Wait(0.5);
  ASSERT_FLOAT_EQ(alpha(), 1.f);

  CommonTip::Show("second");
  EXPECT_EQ(CommonTip::Ins(), tip);  // the one instance is reused
  EXPECT_EQ(mod->spawnedCount(), 1u);
  EXPECT_EQ(tip->Content->text, "second");
  EXPECT_FLOAT_EQ(alpha(), 0.f);  // the first is gone at once

  // Past the end of the first toast, the second still shows.
  Wait(1.9);
  // This is 0.5 + 1.9 = 2.4 s after the first Show, but only 1.9 s into the second, which is still
  // fading out. The next 0.15 s brings it to 2.05 s and it hides.
  EXPECT_TRUE(visible());
  EXPECT_GT(alpha(), 0.f);
  Wait(0.15);
  EXPECT_FALSE(visible());
}

// Uses the base fixture because that one adds no ModTip.
TEST_F(FeedbackTest, AToastWithoutItsModuleIsLoggedNotShown) {
  test::LogCapture log;
  CommonTip::Show("nobody hears this");
  EXPECT_EQ(CommonTip::Ins(), nullptr);
  EXPECT_TRUE(log.Contains("no toast module"));
}

// ---- busy indicator ----

class BusyTest : public FeedbackTest {
 protected:
  void SetUp() override {
    FeedbackTest::SetUp();
    root = Make("UI/WaitTip");
    // gtest skips the test body after a fatal failure in SetUp, so the tests can use root and tip
    // without null checks.
    ASSERT_NE(root, nullptr);
    tip = WaitTip::Ins();
    ASSERT_NE(tip, nullptr);
  }
  float alpha() const { return tip->CanvasGroup->alpha; }
  eng::Element* root = nullptr;
  WaitTip* tip = nullptr;
};

TEST_F(BusyTest, HiddenWhenCreatedAndVisibleOnlyAfterOneSecond) {
  EXPECT_FALSE(root->activeSelf());
  EXPECT_FLOAT_EQ(alpha(), 0.f);

  tip->Show();
  EXPECT_TRUE(root->activeSelf());  // already taking taps, still transparent
  Wait(0.9);
  EXPECT_FLOAT_EQ(alpha(), 0.f);
  // The total is now 1.15 s, just past the 1.1 s that delay and fade take together.
  Wait(0.25);  // one second, then the 0.1 s fade
  EXPECT_FLOAT_EQ(alpha(), 1.f);

  tip->Hide();
  EXPECT_FALSE(root->activeSelf());
  EXPECT_FLOAT_EQ(alpha(), 0.f);
}

TEST_F(BusyTest, AHideWithinTheSecondShowsNothingAndTheNextShowWaitsAgain) {
  tip->Show();
  Wait(0.6);
  tip->Hide();
  // That makes 2.1 s since the Show, so a delay that Hide had left running would have ended by now
  // and brought the indicator up.
  Wait(1.5);
  EXPECT_FALSE(root->activeSelf());
  EXPECT_FLOAT_EQ(alpha(), 0.f);

  tip->Show();
  // If the 0.6 s of the first Show still counted, the indicator would start to appear 0.4 s into
  // this wait.
  Wait(0.9);
  EXPECT_FLOAT_EQ(alpha(), 0.f);
  Wait(0.25);
  EXPECT_FLOAT_EQ(alpha(), 1.f);
}

TEST_F(BusyTest, HidingMidFadeLeavesItTransparentForTheNextShow) {
  tip->Show();
  // Three frames of 1/60 s are 0.05 s, half of the 0.1 s fade, which puts alpha well between its
  // ends.
  Wait(1.0 + 1.0 / 60.0 * 3);  // a few frames into the fade
  ASSERT_GT(alpha(), 0.f);
  ASSERT_LT(alpha(), 1.f);
  root->SetActive(false);  // hidden from outside, not through Hide
  // Going inactive is enough to kill the fade and clear alpha. Without that, the next Show would
  // start partly visible instead of waiting its second.
  EXPECT_FLOAT_EQ(alpha(), 0.f);
  Wait(0.5);
  EXPECT_FLOAT_EQ(alpha(), 0.f);  // the killed fade does not come back

  tip->Show();
  Wait(0.5);
  EXPECT_FLOAT_EQ(alpha(), 0.f);
}

// ---- black overlay ----

class BlackTest : public FeedbackTest {
 protected:
  void SetUp() override {
    FeedbackTest::SetUp();
    root = Make("UI/Black");
    ASSERT_NE(root, nullptr);
    black = Black::Ins();
    ASSERT_NE(black, nullptr);
  }
  float alpha() const { return black->CanvasGroup->alpha; }
  eng::Element* root = nullptr;
  Black* black = nullptr;
  // Comparing the whole list checks the order of the callbacks and also that none ran twice.
  std::vector<std::string> calls;
};

TEST_F(BlackTest, FadeInGoesFromOpaqueToClearThenHidesAndCallsBack) {
  EXPECT_FALSE(root->activeSelf());
  // The callback looks at the overlay at the moment it runs, so a plain "done" proves that hiding
  // comes before the call.
  black->FadeIn(1.f, [&] { calls.push_back(root->activeSelf() ? "done while shown" : "done"); });
  EXPECT_TRUE(root->activeSelf());
  EXPECT_FLOAT_EQ(alpha(), 1.f);
  Wait(0.5);
  EXPECT_GT(alpha(), 0.f);
  EXPECT_LT(alpha(), 1.f);
  EXPECT_TRUE(calls.empty());
  Wait(0.6);
  EXPECT_FALSE(root->activeSelf());
  EXPECT_EQ(calls, std::vector<std::string>{"done"});
}

TEST_F(BlackTest, ASecondFadeInRestartsFromOpaqueAndDropsTheFirstCallback) {
  black->FadeIn(1.f, [&] { calls.push_back("first"); });
  Wait(0.7);
  black->FadeIn(1.f, [&] { calls.push_back("second"); });
  EXPECT_FLOAT_EQ(alpha(), 1.f);
  // This is 1.2 s after the first FadeIn, past its end, but only halfway through the second. A
  // first fade still running would have hidden the overlay.
  Wait(0.5);
  EXPECT_TRUE(root->activeSelf());
  Wait(1.0);
  EXPECT_FALSE(root->activeSelf());
  EXPECT_EQ(calls, std::vector<std::string>{"second"});
}

TEST_F(BlackTest, FadeOutInGoesToBlackAndBackWithBothCallbacksInOrder) {
  // The duration covers the round trip, half each way: with 1 s, black is reached at 0.5 s and
  // clear at 1 s. The checks at 0.4, 0.6 and 1.1 s therefore see none, one and both callbacks. The
  // first records alpha in percent when called, so 100 means fully black.
  black->FadeOutIn(
      1.f, [&] { calls.push_back("out at " + std::to_string(static_cast<int>(alpha() * 100))); },
      [&] { calls.push_back("in"); });
  EXPECT_FLOAT_EQ(alpha(), 0.f);
  Wait(0.4);
  EXPECT_TRUE(calls.empty());
  Wait(0.2);
  EXPECT_EQ(calls, std::vector<std::string>{"out at 100"});
  Wait(0.5);
  EXPECT_EQ(calls, (std::vector<std::string>{"out at 100", "in"}));
  EXPECT_FALSE(root->activeSelf());
}

TEST_F(BlackTest, NullCallbacksAreValid) {
  black->FadeOutIn(0.2f, nullptr, nullptr);
  Wait(0.3);
  black->FadeIn(0.2f, nullptr);
  Wait(0.3);
  EXPECT_FALSE(root->activeSelf());
}

// ---- show animations ----

TEST_F(BlackTest, UIFadeInFadesOnShowAndOnReturnFromCoverAsConfigured) {
  struct Case {
    bool onlyOnResume;
    int event;  // 0 shown, 1 resumed from cover, 2 resumed from overlay
    bool fades;
  };
  // A return from cover fades in both settings and a return from an overlay in neither;
  // onlyOnResume just turns off the fade on show.
  const Case cases[] = {
      {false, 0, true}, {false, 1, true}, {false, 2, false},
      {true, 0, false}, {true, 1, true},  {true, 2, false},
  };
  eng::Element* screen = eng::CreateElement("Screen", true);
  auto* fade = screen->AddComponent<game::UIFadeIn>();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "onlyOnResume " << c.onlyOnResume << ", event " << c.event);
    Wait(0.6);  // any earlier fade has ended
    // The check after the event only asks whether the overlay is active, so a fade left over from
    // the previous case would pass for a new one.
    ASSERT_FALSE(root->activeSelf());
    fade->onlyOnResume = c.onlyOnResume;
    if (c.event == 0)
      fade->OnUIShow({});
    else
      fade->OnUIResume(c.event == 1);
    EXPECT_EQ(root->activeSelf(), c.fades);
    if (c.fades) {
      EXPECT_FLOAT_EQ(alpha(), 1.f);
      Wait(0.3);
      EXPECT_TRUE(root->activeSelf());  // a half-second fade
    }
  }
}

TEST_F(FeedbackTest, UIFadeInWithoutTheOverlayIsLoggedNotFatal) {
  test::LogCapture log;
  eng::Element* screen = eng::CreateElement("Screen", true);
  screen->AddComponent<game::UIFadeIn>()->OnUIShow({});
  EXPECT_TRUE(log.Contains("no black overlay"));
}

TEST_F(FeedbackTest, TweenOnUIShowReplaysEveryTweenOfItsElementFromTheStart) {
  eng::Element* screen = eng::CreateElement("Screen", true);
  // Nothing here plays the tweens: they start by themselves once added.
  auto* grow = screen->AddComponent<game::TweenScale>();
  grow->from = eng::Vec3(0.5f);
  grow->to = eng::Vec3(1.f);
  grow->duration = 0.5f;
  auto* shrink = screen->AddComponent<game::TweenScale>();  // a second tween, same element
  shrink->from = eng::Vec3(2.f);
  shrink->to = eng::Vec3(1.f);
  shrink->duration = 0.5f;
  auto* onShow = screen->AddComponent<game::TweenOnUIShow>();
  Wait(1.0);  // both have run to their end and stopped
  // A finished tween disables itself, which makes enabled() a sign below that OnUIShow has started
  // it again.
  ASSERT_FALSE(grow->enabled());
  ASSERT_FALSE(shrink->enabled());

  onShow->OnUIShow({});
  EXPECT_TRUE(grow->enabled());
  EXPECT_TRUE(shrink->enabled());
  // A factor near 0 proves the rewind; a tween that was merely enabled again would still stand at
  // 1.
  EXPECT_LT(grow->tweenFactor(), 0.1f);
  EXPECT_LT(shrink->tweenFactor(), 0.1f);
  Wait(0.6);
  EXPECT_FLOAT_EQ(grow->tweenFactor(), 1.f);
  EXPECT_FLOAT_EQ(shrink->tweenFactor(), 1.f);
  // Both tweens write the same scale, but both end at 1, so it does not matter which one writes
  // last.
  EXPECT_FLOAT_EQ(screen->transform().localScale().x, 1.f);
}

// ---- alert dialog ----

class AlertTest : public FeedbackTest {
 protected:
  void SetUp() override {
    FeedbackTest::SetUp();
    mod = MakeModule("UIMod")->AddComponent<game::LobbyUIMod>();
    // The caption source is a static hook. It is saved for TearDown and replaced, so the tests do
    // not depend on what was installed there.
    savedDefault = CommonDialog::GetDefaultConfirmText;
    CommonDialog::GetDefaultConfirmText = [] { return std::string("OK"); };
  }
  void TearDown() override {
    CommonDialog::GetDefaultConfirmText = savedDefault;
    FeedbackTest::TearDown();
  }
  // An open alert is a group of two, the background block at index 0 and the dialog at 1. No
  // group, or one of another size, gives null.
  CommonDialog* Top() const {
    auto group = mod->TopGroup();
    if (!group || group->size() != 2) return nullptr;
    return (*group)[1].Instance->GetComponent<CommonDialog>();
  }
  game::LobbyUIMod* mod = nullptr;
  std::function<std::string()> savedDefault;
};

TEST_F(AlertTest, ShowsTheMessageAndClosesBeforeRunningTheAction) {
  std::vector<std::string> calls;
  CommonDialog::Alert("Stamina is full", [&] {
    // The module is asked when the action runs, so this records whether the dialog had already
    // left the stack.
    calls.push_back(mod->TopGroup() ? "action, dialog still open" : "action after close");
  });
  auto group = mod->TopGroup();
  ASSERT_NE(group, nullptr);
  ASSERT_EQ(group->size(), 2u);
  EXPECT_EQ((*group)[0].Instance->name(), "AlphaBGBlock");
  CommonDialog* dialog = Top();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->ContentText->element().activeSelf());
  EXPECT_EQ(dialog->ContentText->text, "Stamina is full");
  EXPECT_EQ(dialog->ConfirmText->text, "OK");
  EXPECT_TRUE(dialog->ConfirmBtn->element().parent()->activeSelf());

  dialog->ConfirmBtn->Press();
  EXPECT_EQ(calls, std::vector<std::string>{"action after close"});
  EXPECT_EQ(mod->TopGroup(), nullptr);
}

TEST_F(AlertTest, EmptyTextsHideTheirPartsAndAnEmptyCaptionLeavesNoWayOut) {
  // An empty caption is taken as it is and not replaced by the default "OK", which the overload
  // without a caption uses.
  CommonDialog::Alert("", "", nullptr);
  CommonDialog* dialog = Top();
  ASSERT_NE(dialog, nullptr);
  EXPECT_FALSE(dialog->ContentText->element().activeSelf());
  EXPECT_FALSE(dialog->ConfirmBtn->element().parent()->activeSelf());
  dialog->ConfirmBtn->Press();  // not clickable while its row is hidden
  // Gives a close that the press might have put off until the next frame the chance to happen.
  w.Step();
  EXPECT_EQ(Top(), dialog);
}

TEST_F(AlertTest, EachAlertRunsOnlyItsOwnActionAndNullIsValid) {
  std::vector<std::string> calls;
  CommonDialog::Alert("one", "Yes", [&] { calls.push_back("one"); });
  // The second alert stacks on the first instead of replacing it, so the actions run in reverse
  // order of opening.
  CommonDialog::Alert("two", "Yes", [&] { calls.push_back("two"); });
  Top()->ConfirmBtn->Press();
  EXPECT_EQ(calls, std::vector<std::string>{"two"});
  w.Step();
  Top()->ConfirmBtn->Press();
  EXPECT_EQ(calls, (std::vector<std::string>{"two", "one"}));
  w.Step();

  CommonDialog::Alert("no action", nullptr);
  ASSERT_NE(Top(), nullptr);
  Top()->ConfirmBtn->Press();
  EXPECT_EQ(mod->TopGroup(), nullptr);
}

TEST_F(AlertTest, TheDialogSlidesInFromAboveOnRealTime) {
  CommonDialog::Alert("sliding", nullptr);
  CommonDialog* dialog = Top();
  ASSERT_NE(dialog, nullptr);
  ASSERT_NE(dialog->element().GetComponent<game::DialogTween>(), nullptr);
  eng::Transform& t = dialog->transform();
  // No frame has run yet, so the start offset is in place as soon as the dialog opens and it does
  // not flash at its resting place first.
  EXPECT_FLOAT_EQ(t.localPosition().y, game::DialogTween::kStartY);
  Wait(0.1);
  EXPECT_LT(t.localPosition().y, game::DialogTween::kStartY);
  EXPECT_GT(t.localPosition().y, 0.f);
  // After 0.25 s in all the slide has ended; the tolerance only absorbs float rounding.
  Wait(0.15);
  EXPECT_NEAR(t.localPosition().y, 0.f, 1e-3f);  // where the template placed it
}

TEST_F(FeedbackTest, AnAlertOutsideTheLobbyIsLoggedNotShown) {
  test::LogCapture log;
  CommonDialog::Alert("lost", "OK", [] { FAIL() << "never shown, never confirmed"; });
  EXPECT_TRUE(log.Contains("no lobby UI module"));
}

}  // namespace
