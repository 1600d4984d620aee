// The tween component base: its clock, directions, repetition styles, the end of a run and its finish
// callbacks.
#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>
#include <vector>

#include "core/fsm/simple/MenuState.h"
#include "engine/Element.h"
#include "engine/Template.h"
#include "engine/tween/Tweens.h"
#include "support/TestSupport.h"
#include "ui/tween/TweenAlpha.h"
#include "ui/tween/TweenScale.h"
#include "ui/tween/UITweener.h"

namespace tweener_test {

// A finish-callback target reachable by name.
class Receiver : public eng::Behaviour {
 public:
  // The class name and its base are repeated here for the reflection layer, while the string given
  // to ENG_REGISTER below is the name that template JSON uses.
  ENG_OBJECT(Receiver, eng::Behaviour)
  int done = 0;
  // Kept apart from done so that a one-shot callback and a lasting one can sit on the same tween
  // and be counted separately.
  int once = 0;
  void OnDone() { ++done; }
  void OnOnce() { ++once; }
  // Throws a standard exception whose text a later test looks for in the log, so the two strings
  // must stay the same.
  void Fail() { throw std::runtime_error("callback failed"); }
};

// EventDelegate and the onFinished entries of a template find these methods by the strings given
// here. Renaming a string means changing the tests that spell it out.
ENG_REGISTER(Receiver, "tweener_test.Receiver") {
  t.Method("OnDone", &Receiver::OnDone);
  t.Method("OnOnce", &Receiver::OnOnce);
  t.Method("Fail", &Receiver::Fail);
}

namespace {

using eng::Vec3;
using game::EaseType;
using game::EventDelegate;
using game::UITweener;

// Records what it is asked to show.
struct Probe : UITweener {
  // Each pair is the value handed to OnUpdate and its finished flag. The value is the eased one to
  // be shown, which can differ from tweenFactor().
  std::vector<std::pair<float, bool>> samples;
  void OnUpdate(float f, bool finished) override { samples.emplace_back(f, finished); }
  // With no samples the result is -1, which cannot be mistaken for a shown start of 0.
  float last() const { return samples.empty() ? -1.f : samples.back().first; }
  int finishedSamples() const {
    int n = 0;
    // The bool adds 0 or 1, so n counts the samples flagged as finished.
    for (auto& s : samples) n += s.second;
    return n;
  }
};

// Nothing calls Play here: adding the component is enough to start it, and the run ends by
// disabling the component.
TEST(UITweenerTest, ADefaultRunEndsAfterItsDurationWithOneFinishedSample) {
  test::TestWorld w;
  auto* p = eng::CreateElement("Panel")->AddComponent<Probe>();
  int finished = 0;
  p->AddOnFinished([&] { ++finished; });
  w.Step();  // the first frame runs the first-run step and the frame step: two frame times
  // The factor is elapsed time over duration, so with a default run of one second and frames of
  // 1/60 s it reads directly as frame times.
  EXPECT_NEAR(p->tweenFactor(), 2 / 60.f, 1e-6f);
  w.Step();
  EXPECT_NEAR(p->tweenFactor(), 3 / 60.f, 1e-6f);
  int frames = 2;
  // The bound of 100 turns a tween that never ends into a failed expectation instead of an endless
  // loop.
  while (p->enabled() && frames < 100) {
    w.Step();
    ++frames;
  }
  // About one second: 60 frame times, two of them in the first frame; float sums may need one more.
  EXPECT_GE(frames, 59);
  EXPECT_LE(frames, 60);
  EXPECT_EQ(p->finishedSamples(), 1);
  EXPECT_EQ(p->samples.back(), std::make_pair(1.f, true));
  EXPECT_EQ(finished, 1);
  // Ten more frames on the disabled tween must not add a second finished sample.
  w.Step(10);
  EXPECT_EQ(p->finishedSamples(), 1);
}

// The comparisons are exact, not near, so the end values have to be the stored from and to and not
// the result of rounded interpolation.
TEST(UITweenerTest, ForwardThenReverseComesBackExactlyToTheStart) {
  test::TestWorld w;
  eng::Element* e = eng::CreateElement("Box");
  auto* s = e->AddComponent<game::TweenScale>();
  s->from = {0.3f, 1.7f, 2.1f};
  s->to = {1.9f, 0.2f, 5.5f};
  // 0.37 s is about 22.2 frames, so the last step overshoots the end and has to be clamped. The 40
  // frames stepped below are more than enough for a run.
  s->duration = 0.37f;
  s->easeType = EaseType::easeInOutSine;
  s->PlayForward();
  w.Step(40);
  EXPECT_EQ(e->transform().localScale(), s->to);
  s->PlayReverse();
  w.Step(40);
  EXPECT_EQ(e->transform().localScale(), s->from);
  // Turned round halfway, it still lands exactly.
  s->PlayForward();
  // Seven frames are about 0.12 s of the 0.37 s run, so the turn comes while the tween is still
  // moving.
  w.Step(7);
  s->PlayReverse();
  w.Step(40);
  EXPECT_EQ(e->transform().localScale(), s->from);
  EXPECT_FALSE(s->enabled());
}

// The plays here must finish within the call itself, so the expectations follow them with no Step
// in between.
TEST(UITweenerTest, DurationZeroEndsInsidePlayAndReverseFromNothingEndsAtTheStart) {
  test::TestWorld w;
  w.Step();
  auto* p = eng::CreateElement("Panel")->AddComponent<Probe>();
  int finished = 0;
  p->AddOnFinished([&] { ++finished; });
  p->duration = 0;
  p->PlayForward();
  EXPECT_EQ(p->samples.back(), std::make_pair(1.f, true));
  EXPECT_FALSE(p->enabled());
  EXPECT_EQ(finished, 1);

  auto* q = eng::CreateElement("Panel")->AddComponent<Probe>();
  q->AddOnFinished([&] { ++finished; });
  q->PlayReverse();  // never ran: the factor drops below 0 at once
  EXPECT_EQ(q->samples.back(), std::make_pair(0.f, true));
  EXPECT_FALSE(q->enabled());
  // Both tweens add to the same counter. It stood at 1 after the first, so 2 means the reversed
  // run also called back once.
  EXPECT_EQ(finished, 2);
}

// Steps of 0.4 s on one-second tweens push the factor past its ends, which makes the wrapping
// visible in one frame.
TEST(UITweenerTest, LoopAndPingPongWrapTheFactor) {
  test::TestWorld w;
  auto* loop = eng::CreateElement("A")->AddComponent<Probe>();
  auto* pong = eng::CreateElement("B")->AddComponent<Probe>();
  loop->style = UITweener::Style::Loop;
  pong->style = UITweener::Style::PingPong;
  w.Step();  // past the first run
  loop->set_tweenFactor(0.9f);
  pong->set_tweenFactor(0.9f);
  w.Step(1, 0.4);
  // 0.9 + 0.4 = 1.3. Loop drops the whole part and keeps 0.3, while PingPong reflects at 1 and
  // gets 2 - 1.3 = 0.7 with its direction turned.
  EXPECT_NEAR(loop->tweenFactor(), 0.3f, 1e-5f);
  EXPECT_NEAR(pong->tweenFactor(), 0.7f, 1e-5f);
  EXPECT_EQ(pong->direction(), -1);
  pong->set_tweenFactor(0.2f);
  w.Step(1, 0.4);
  // The tween is now running backwards: 0.2 - 0.4 = -0.2, which reflects at 0 to 0.2 and turns the
  // direction forward again.
  EXPECT_NEAR(pong->tweenFactor(), 0.2f, 1e-5f);
  EXPECT_EQ(pong->direction(), 1);
  // A loop in reverse is not wrapped below 0: it keeps falling and shows the start.
  loop->Toggle();
  // The last step took the loop from 0.3 to 0.7, so two reversed steps of 0.4 bring it to about
  // -0.1. The shown value is still clamped to 0.
  w.Step(2, 0.4);
  EXPECT_LT(loop->tweenFactor(), 0.f);
  EXPECT_EQ(loop->last(), 0.f);
  // Neither repeating style reports a finished sample, however often the factor passes an end.
  EXPECT_EQ(loop->finishedSamples() + pong->finishedSamples(), 0);
}

TEST(UITweenerTest, DelayWaitsOncePerRunAndAgainAfterADisable) {
  test::TestWorld w;
  auto* p = eng::CreateElement("Panel")->AddComponent<Probe>();
  p->delay = 0.5f;
  // 30 frames are 0.5 s, the whole delay, and the factor has still not moved. The next six frames
  // carry it past the wait.
  w.Step(30);
  EXPECT_EQ(p->tweenFactor(), 0.f);
  w.Step(6);
  EXPECT_GT(p->tweenFactor(), 0.f);
  const float before = p->tweenFactor();
  p->PlayForward();  // still running: no new delay
  // PlayForward advances the tween within the call, so the factor grows without a Step.
  EXPECT_GT(p->tweenFactor(), before);
  p->set_enabled(false);
  p->set_enabled(true);
  // Disabling keeps the factor where it was. Only the wait starts over.
  const float held = p->tweenFactor();
  // 29 frames are about 0.483 s, just short of the delay, and three more make about 0.533 s, just
  // past it.
  w.Step(29);
  EXPECT_EQ(p->tweenFactor(), held);
  w.Step(3);
  EXPECT_GT(p->tweenFactor(), held);
}

TEST(UITweenerTest, ResetToBeginningOfAReversedTweenShowsTheEnd) {
  test::TestWorld w;
  auto* p = eng::CreateElement("Panel")->AddComponent<Probe>();
  p->PlayReverse();
  p->ResetToBeginning();
  EXPECT_EQ(p->tweenFactor(), 1.f);
  // The end is shown with the finished flag false, since resetting places the tween and does not
  // complete it.
  EXPECT_EQ(p->samples.back(), std::make_pair(1.f, false));
}

TEST(UITweenerTest, TheDefaultCurveHoldsOvershootBack) {
  test::TestWorld w;
  auto* held = eng::CreateElement("A")->AddComponent<Probe>();
  auto* free = eng::CreateElement("B")->AddComponent<Probe>();
  // Both tweens use the same easing, which rises above 1 before settling. The only difference is
  // that one has lost its animationCurve.
  held->easeType = free->easeType = EaseType::easeOutBack;
  free->animationCurve.reset();
  // 70 frames cover the whole one-second run, so the peak of the overshoot is among the samples.
  w.Step(70);
  float maxHeld = 0, maxFree = 0;
  for (auto& s : held->samples) maxHeld = std::max(maxHeld, s.first);
  for (auto& s : free->samples) maxFree = std::max(maxFree, s.first);
  EXPECT_EQ(maxHeld, 1.f);
  EXPECT_GT(maxFree, 1.09f);
}

TEST(UITweenerTest, OnlyTheScaledClockStopsWithTheTimeScale) {
  test::TestWorld w;
  auto* real = eng::CreateElement("A")->AddComponent<Probe>();
  auto* game = eng::CreateElement("B")->AddComponent<Probe>();
  // Ignoring the time scale is the default, so only this tween has to change the setting.
  game->ignoreTimeScale = false;
  w.Step(6);
  w->set_timeScale(0);
  const float frozen = game->tweenFactor();
  w.Step(12);
  EXPECT_EQ(game->tweenFactor(), frozen);
  // 6 + 12 frames, plus the extra frame time counted in the first frame, make 19. The time scale
  // of 0 took nothing from this tween.
  EXPECT_NEAR(real->tweenFactor(), 19 / 60.f, 1e-5f);
}

// UITweener::current is shared by all tweens and marks the one whose callbacks are running. A
// tween that ends while it is set shows its last sample but does not run its own callbacks.
TEST(UITweenerTest, ATweenEndingInsideAnothersCallbacksKeepsItsOwnForLater) {
  test::TestWorld w;
  w.Step();
  auto* a = eng::CreateElement("A")->AddComponent<Probe>();
  auto* b = eng::CreateElement("B")->AddComponent<Probe>();
  a->duration = b->duration = 0;
  int bDone = 0;
  b->AddOnFinished([&] { ++bDone; });
  a->AddOnFinished([&] {
    EXPECT_EQ(UITweener::current, a);
    b->PlayForward();  // ends at once, inside a's callbacks
  });
  a->PlayForward();
  EXPECT_EQ(b->finishedSamples(), 1);
  EXPECT_EQ(bDone, 0);
  // The skipped callback is still in the list, so b's next run, played outside a's callbacks, can
  // deliver it.
  EXPECT_EQ(b->onFinished.size(), 1u);
  EXPECT_EQ(UITweener::current, nullptr);
  b->PlayForward();
  EXPECT_EQ(bDone, 1);
}

TEST(UITweenerTest, AFailingCallbackClearsCurrentAndLosesNoEntries) {
  test::TestWorld w;
  w.Step();
  eng::Element* e = eng::CreateElement("Panel");
  auto* r = e->AddComponent<Receiver>();
  auto* p = e->AddComponent<Probe>();
  p->duration = 0;
  // Fail is added before OnDone, so the exception leaves the list with an entry that has not been
  // run yet.
  p->AddOnFinished(std::make_shared<EventDelegate>(r, "Fail"));
  p->AddOnFinished(std::make_shared<EventDelegate>(r, "OnDone"));
  EXPECT_THROW(p->PlayForward(), std::runtime_error);
  EXPECT_EQ(UITweener::current, nullptr);
  // Both entries survive, the one that threw and the one behind it.
  EXPECT_EQ(p->onFinished.size(), 2u);
  // Other tweens still run their callbacks.
  auto* q = eng::CreateElement("Other")->AddComponent<Probe>();
  q->duration = 0;
  q->AddOnFinished(std::make_shared<EventDelegate>(r, "OnDone"));
  q->PlayForward();
  // The single count comes from q. The OnDone entry of p sat behind the failing one and was not
  // reached.
  EXPECT_EQ(r->done, 1);
  // Run from the frame, the failure is logged and the frame goes on.
  test::LogCapture log;
  // Enabling p starts it again from the frame loop instead of a direct call, so the exception
  // reaches the engine and not the test.
  p->set_enabled(true);
  w.Step(2);
  EXPECT_TRUE(log.Contains("callback failed"));
  EXPECT_EQ(UITweener::current, nullptr);
}

TEST(UITweenerTest, FinishCallbacksBoundByNameRunOnceAndOneShotsDropOut) {
  test::TestWorld w;
  w.Step();
  eng::Element* e = eng::CreateElement("Panel");
  auto* r = e->AddComponent<Receiver>();
  auto* p = e->AddComponent<Probe>();
  // 0.1 s is six frames, so each Step(10) below covers a whole run.
  p->duration = 0.1f;
  p->AddOnFinished(std::make_shared<EventDelegate>(r, "OnDone"));
  auto once = std::make_shared<EventDelegate>(r, "OnOnce");
  once->oneShot = true;
  p->AddOnFinished(once);
  p->PlayForward();
  w.Step(10);
  EXPECT_EQ(r->done, 1);
  EXPECT_EQ(r->once, 1);
  // The one-shot entry removed itself after running, and the lasting one stays for the reverse
  // run.
  ASSERT_EQ(p->onFinished.size(), 1u);
  EXPECT_EQ(p->onFinished[0]->methodName(), "OnDone");
  p->PlayReverse();
  w.Step(10);
  EXPECT_EQ(r->done, 2);
  EXPECT_EQ(r->once, 1);
  // A freshly built delegate removes the stored one, so entries are matched by target and method
  // and not by pointer.
  p->RemoveOnFinished(EventDelegate(r, "OnDone"));
  EXPECT_TRUE(p->onFinished.empty());
}

TEST(UITweenerTest, TemplatesCarrySettingsAndCallbacksByName) {
  test::TestWorld w;
  // The ref 2 in onFinished points at the component with id 2 in the same document. A null
  // animationCurve removes the default curve, leaving easeOutBack free to overshoot.
  nlohmann::json doc = nlohmann::json::parse(R"({"format": 1, "root": {"id": 1, "name": "Badge",
    "components": [
      {"type": "tweener_test.Receiver", "id": 2},
      {"type": "TweenScale", "id": 3, "fields": {"from": [1, 1, 1], "to": [2, 2, 2], "duration": 0.2,
        "easeType": "easeOutBack", "style": "Once", "ignoreTimeScale": false, "animationCurve": null,
        "onFinished": [{"target": {"ref": 2}, "method": "OnDone"},
                       {"target": {"ref": 2}, "method": "OnOnce", "oneShot": true}]}}]}})");
  eng::Element* e = eng::InstantiateJson(doc);
  ASSERT_NE(e, nullptr);
  auto* s = e->GetComponent<game::TweenScale>();
  auto* r = e->GetComponent<Receiver>();
  ASSERT_TRUE(s && r);
  EXPECT_EQ(s->easeType, EaseType::easeOutBack);
  EXPECT_FALSE(s->ignoreTimeScale);
  EXPECT_FALSE(s->animationCurve);
  // 15 frames are 0.25 s, enough for the 0.2 s run.
  w.Step(15);
  EXPECT_EQ(r->done, 1);
  EXPECT_EQ(r->once, 1);
  EXPECT_EQ(e->transform().localScale(), Vec3(2));
  // A copy binds to its own receiver.
  eng::Element* copy = eng::Instantiate(*e);
  auto* r2 = copy->GetComponent<Receiver>();
  // If the copied callbacks still pointed at the first receiver, this run would raise r->done to
  // 2.
  copy->GetComponent<game::TweenScale>()->PlayReverse();
  w.Step(15);
  EXPECT_EQ(r2->done, 1);
  EXPECT_EQ(r->done, 1);
}

// Begin looks for a tween to reuse on the element. One with a non-zero group is passed over and a
// new component is added beside it.
TEST(UITweenerTest, BeginReusesOnlyATweenOfGroupZero) {
  test::TestWorld w;
  eng::Element* e = eng::CreateElement("Box");
  auto* grouped = e->AddComponent<game::TweenScale>();
  grouped->tweenGroup = 3;
  auto* made = game::TweenScale::Begin(*e, 0.5f, Vec3(2));
  EXPECT_NE(made, grouped);
  EXPECT_EQ(e->GetComponents<game::TweenScale>().size(), 2u);
  // The tween made by the first call is reused and given the new target, so the element does not
  // gather one tween per call.
  EXPECT_EQ(game::TweenScale::Begin(*e, 0.5f, Vec3(3)), made);
  EXPECT_EQ(made->to, Vec3(3));
  EXPECT_EQ(made->style, UITweener::Style::Once);
}

TEST(TweenEngineHookTest, TheMenuStateStopsEveryTweenWithoutCompletingIt) {
  test::TestWorld w;
  eng::Element* e = eng::CreateElement("Logo");
  bool completed = false;
  auto t = eng::Tweens::Scale(e->transform(), 2.f, 1.f).OnComplete([&] { completed = true; });
  w.Step(3);
  ASSERT_TRUE(game::MenuState::StopAllTweens());
  // The first pair of parentheses fetches the hook and the second runs it. The assertion above
  // makes sure that it is set.
  game::MenuState::StopAllTweens()();
  // 90 frames are 1.5 s, time enough for the tween to complete if the hook had not stopped it.
  w.Step(90);
  EXPECT_FALSE(t.IsActive());
  EXPECT_FALSE(completed);
}

}  // namespace
}  // namespace tweener_test
