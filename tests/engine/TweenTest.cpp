// The tween engine: value kinds, clocks, loops, kills, sequences and target lifetime.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Element.h"
#include "engine/tween/TweenRunner.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "support/TestSupport.h"

#if defined(__SANITIZE_ADDRESS__)
// From the sanitizer runtime (its header does not come with g++).
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, size_t),
                                                         void (*free_hook)(const volatile void*));
#endif

namespace tween_test {
namespace {

using eng::Ease;
using eng::Tweens;
using eng::Vec3;

// Slack for values read midway, where frame times of 1/60 s add up with rounding. Final values are
// often compared exactly instead.
constexpr float kEps = 1e-5f;

// The start value is read at the first step, not when the tween is made, so the move to x = 6 in
// between counts. Half a second is 30 frames, and the tween must still be active after 29.
TEST(TweenTest, MovesFromThePresentValueAndReachesTheEndExactly) {
  test::TestWorld w;
  eng::Element* e = eng::CreateElement("Box");
  e->transform().set_localPosition({1, 2, 3});
  std::vector<std::string> calls;
  auto t = Tweens::MoveLocal(e->transform(), {11, 2, 3}, 0.5f)
               .SetEase(Ease::Linear)
               .OnStart([&] { calls.push_back("start"); })
               .OnUpdate([&] { calls.push_back("update"); })
               .OnComplete([&] { calls.push_back("complete"); });
  // It is moved by someone else before its first step: it starts from there.
  e->transform().set_localPosition({6, 2, 3});
  EXPECT_TRUE(t.IsActive());
  EXPECT_FALSE(t.IsStarted());
  w.Step();
  // One frame of thirty covers a thirtieth of the way from 6 to 11.
  EXPECT_NEAR(e->transform().localPosition().x, 6 + 5 * (1 / 60.f) / 0.5f, kEps);
  // The first step reports both the start and an update.
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0], "start");
  w.Step(28);
  EXPECT_TRUE(t.IsActive());
  w.Step();
  EXPECT_EQ(e->transform().localPosition(), Vec3(11, 2, 3));
  EXPECT_FALSE(t.IsActive());
  EXPECT_EQ(calls.back(), "complete");
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "complete"), 1);
  w.Step(5);
  EXPECT_EQ(e->transform().localPosition(), Vec3(11, 2, 3));
  EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

// No ease is set here. Half the time gives 0.75, which fits 1 - (1 - 0.5)^2, where a linear tween
// would give 0.5.
TEST(TweenTest, DefaultEaseIsASmoothEaseOut) {
  test::TestWorld w;
  float v = 0;
  Tweens::Float(
      nullptr, [&] { return v; }, [&](float x) { v = x; }, 1, 1.f);
  w.Step(30);  // half the time
  EXPECT_NEAR(v, 0.75f, 1e-3f);
}

// Even with no duration the end value is written by a step and OnComplete still runs, once.
TEST(TweenTest, DurationZeroReachesItsEndInOneFrame) {
  test::TestWorld w;
  eng::Element* e = eng::CreateElement("Box");
  int completed = 0;
  Tweens::Scale(e->transform(), 3.f, 0).OnComplete([&] { ++completed; });
  Tweens::Move(e->transform(), {4, 5, 6}, -1.f);  // a negative duration counts as 0
  w.Step();
  EXPECT_EQ(e->transform().localScale(), Vec3(3));
  EXPECT_EQ(e->transform().position(), Vec3(4, 5, 6));
  EXPECT_EQ(completed, 1);
}

// Covers a transform, a component and a plain value tied to an owner element. Losing the target
// ends the tween at whatever value it had reached, and OnComplete does not run.
TEST(TweenTest, ATweenDiesWithItsTargetWithoutCompleting) {
  test::TestWorld w;
  eng::Element* e = eng::CreateElement("Box");
  auto* image = eng::CreateElement("Icon", true)->AddComponent<eng::ui::Image>();
  eng::Element* owner = eng::CreateElement("Owner");
  float v = 0;
  int completed = 0;
  auto move = Tweens::MoveLocal(e->transform(), {10, 0, 0}, 1.f).OnComplete([&] { ++completed; });
  auto fade = Tweens::Fade(*image, 0, 1.f).OnComplete([&] { ++completed; });
  auto value = Tweens::Float(
                   owner, [&] { return v; }, [&](float x) { v = x; }, 5, 1.f)
                   .OnComplete([&] { ++completed; });
  int sequenceCalls = 0;
  // The sequence has no target of its own. Its first item loses its element partway, but the
  // callback after it is still due at 0.5 s.
  auto seq = Tweens::NewSequence();
  seq.Append(Tweens::Scale(e->transform(), 2.f, 0.5f)).AppendCallback([&] { ++sequenceCalls; });
  w.Step(10);
  eng::Destroy(e);
  eng::Destroy(image->elementOrNull());
  eng::Destroy(owner);
  w.Step();  // destroyed at the end of this frame
  EXPECT_FALSE(move.IsActive());
  EXPECT_FALSE(fade.IsActive());
  EXPECT_FALSE(value.IsActive());
  // Taken once the owner is gone. The 120 further frames are two seconds, longer than the tweens
  // had left, so a survivor would show as a changed value or a completion.
  float frozen = v;
  w.Step(120);
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(v, frozen);
  // The sequence is nobody's: it went on without its dead item and ran its call.
  EXPECT_EQ(sequenceCalls, 1);
  EXPECT_FALSE(seq.IsActive());
  EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

// After 6 running, 30 frozen and 30 running frames, the scaled tween has seen 36 frames, or 0.6 s.
// The unscaled one has seen 66 and has stopped at its end.
TEST(TweenTest, TimeScaleZeroFreezesScaledTweensOnly) {
  test::TestWorld w;
  float scaled = 0, unscaled = 0;
  Tweens::Float(
      nullptr, [&] { return scaled; }, [&](float x) { scaled = x; }, 1, 1.f)
      .SetEase(Ease::Linear);
  Tweens::Float(
      nullptr, [&] { return unscaled; }, [&](float x) { unscaled = x; }, 1, 1.f)
      .SetEase(Ease::Linear)
      .SetUnscaled();
  w.Step(6);
  w->set_timeScale(0);
  w.Step(30);
  EXPECT_NEAR(scaled, 0.1f, kEps);
  EXPECT_NEAR(unscaled, 0.6f, kEps);
  w->set_timeScale(1);
  w.Step(30);
  EXPECT_NEAR(scaled, 0.6f, kEps);
  EXPECT_FLOAT_EQ(unscaled, 1.f);
}

// A loop count is the total number of passes, and the delay is spent once, before the first. The
// delayed tween thus ends at 0.25 + 2 * 0.5 = 1.25 s.
TEST(TweenTest, DelaysAndLoops) {
  test::TestWorld w;
  float yoyo = 0, restart = 0;
  int restartDone = 0;
  Tweens::Float(
      nullptr, [&] { return yoyo; }, [&](float x) { yoyo = x; }, 1, 0.5f)
      .SetEase(Ease::Linear)
      .SetLoops(-1, eng::LoopType::Yoyo);
  auto r = Tweens::Float(
               nullptr, [&] { return restart; }, [&](float x) { restart = x; }, 1, 0.5f)
               .SetEase(Ease::Linear)
               .SetDelay(0.25f)
               .SetLoops(2)
               .OnComplete([&] { ++restartDone; });
  w.Step(15);  // 0.25 s: the delayed one has not moved yet
  EXPECT_NEAR(yoyo, 0.5f, kEps);
  EXPECT_NEAR(restart, 0.f, kEps);
  w.Step(15);  // 0.5 s
  EXPECT_NEAR(restart, 0.5f, kEps);
  w.Step(18);  // 0.8 s: the yoyo on its way back, the other in its second pass from the start
  // At 0.8 s the yoyo is 0.3 s into its way back: 1 - 0.3 / 0.5 = 0.4. The other has run for 0.55
  // s, so its second pass is 0.05 / 0.5 = 0.1 along.
  EXPECT_NEAR(yoyo, 0.4f, kEps);
  EXPECT_NEAR(restart, 0.1f, kEps);
  EXPECT_EQ(restartDone, 0);
  w.Step(27);  // 1.25 s
  EXPECT_FLOAT_EQ(restart, 1.f);
  EXPECT_EQ(restartDone, 1);
  EXPECT_FALSE(r.IsActive());
  w.Step(600);  // the endless one keeps going
  EXPECT_EQ(Tweens::ActiveCount(), 1u);
}

// A plain kill leaves the property where it was and skips OnComplete. Killing by transform ends
// both the scale and the move on b, and returns how many it ended.
TEST(TweenTest, KillsNeverCompleteUnlessAsked) {
  test::TestWorld w;
  eng::Element* a = eng::CreateElement("A");
  eng::Element* b = eng::CreateElement("B");
  int completed = 0;
  auto count = [&] { ++completed; };
  auto one = Tweens::MoveLocal(a->transform(), {1, 0, 0}, 1.f).OnComplete(count);
  Tweens::Scale(b->transform(), 2.f, 1.f).OnComplete(count);
  Tweens::MoveLocal(b->transform(), {0, 5, 0}, 1.f).OnComplete(count);
  auto other = Tweens::Scale(a->transform(), 4.f, 1.f).OnComplete(count);
  w.Step(6);
  one.Kill();
  EXPECT_FALSE(one.IsActive());
  EXPECT_EQ(Tweens::Kill(b->transform()), 2);
  w.Step(120);
  EXPECT_GT(a->transform().localPosition().x, 0.f);
  // Killed after 6 of 60 frames, so x stays strictly between its start and its end.
  EXPECT_LT(a->transform().localPosition().x, 1.f);
  EXPECT_EQ(a->transform().localScale(), Vec3(4));
  EXPECT_EQ(completed, 1);  // the one left alone

  auto last = Tweens::MoveLocal(b->transform(), {9, 9, 9}, 1.f).OnComplete(count);
  auto endless = Tweens::Scale(a->transform(), 1.f, 1.f).SetLoops(-1).OnComplete(count);
  w.Step(3);
  last.Kill(true);  // completing jumps to the end and runs OnComplete once
  EXPECT_EQ(b->transform().localPosition(), Vec3(9, 9, 9));
  EXPECT_EQ(completed, 2);
  // Just the endless tween is left to count: the others have finished or been killed already.
  // Being killed, it does not add to completed.
  EXPECT_EQ(Tweens::KillAll(), 1);
  w.Step(60);
  EXPECT_EQ(completed, 2);
  EXPECT_FALSE(endless.IsActive());
  EXPECT_FALSE(other.IsActive());
}

// Fading an image may touch its alpha and nothing else, so red and blue are checked as well.
TEST(TweenTest, ValueKindsWriteOnlyTheirProperty) {
  test::TestWorld w;
  auto* image = eng::CreateElement("Icon", true)->AddComponent<eng::ui::Image>();
  image->color = {0.2f, 0.4f, 0.6f, 1};
  auto* group = eng::CreateElement("Panel", true)->AddComponent<eng::ui::CanvasGroup>();
  int coins = 0;
  Tweens::Fade(*image, 0, 1.f).SetEase(Ease::Linear);
  // From replaces the present alpha as the start, so a quarter of the way to 0.5 is 0.125.
  Tweens::Fade(*group, 0.5f, 1.f).From(0.f).SetEase(Ease::Linear);
  Tweens::Int(
      nullptr, [&] { return coins; }, [&](int c) { coins = c; }, 10, 1.f)
      .SetEase(Ease::Linear);
  w.Step(15);
  EXPECT_FLOAT_EQ(image->color.r, 0.2f);
  EXPECT_FLOAT_EQ(image->color.b, 0.6f);
  EXPECT_NEAR(image->color.a, 0.75f, kEps);
  EXPECT_NEAR(group->alpha, 0.125f, kEps);
  // A quarter of 10 is 2.5 and arrives as 3, so the value is rounded and not cut off.
  EXPECT_EQ(coins, 3);
  // The fade is still running and would give an alpha near 0.73 in this frame. Expecting exactly 1
  // means the tween made later has the last word.
  Tweens::Tint(*image, {1, 0, 0, 1}, 0);
  w.Step();
  EXPECT_EQ(image->color, (eng::Color{1, 0, 0, 1}));
}

// The arc is added on top of the straight line. Halfway, the line is at y = 2 and the arc adds its
// full height of 10; at the end the arc adds nothing.
TEST(TweenTest, JumpsArcOverTheWayAndLand) {
  test::TestWorld w;
  eng::Element* e = eng::CreateElement("Diamond");
  e->transform().set_position({0, 0, 0});
  bool landed = false;
  Tweens::Jump(e->transform(), {10, 4, 0}, 10, 1, 0.5f).SetEase(Ease::Linear).OnComplete([&] {
    landed = true;
  });
  w.Step(15);
  EXPECT_NEAR(e->transform().position().x, 5, 1e-4f);
  EXPECT_NEAR(e->transform().position().y, 2 + 10, 1e-4f);  // the top of the arc
  w.Step(15);
  EXPECT_TRUE(landed);
  EXPECT_EQ(e->transform().position(), Vec3(10, 4, 0));
}

// Appended items follow one another, and callbacks take no time: 0.2 + 1.2 + 0.6 = 2 s. The
// callback inserted at 0 runs first although it was added late.
TEST(TweenTest, ASequenceRunsItsItemsInTurn) {
  test::TestWorld w;
  auto* group = eng::CreateElement("Toast", true)->AddComponent<eng::ui::CanvasGroup>();
  group->alpha = 0;
  std::vector<std::string> calls;
  auto seq = Tweens::NewSequence();
  seq.Append(Tweens::Fade(*group, 1, 0.2f).SetEase(Ease::Linear))
      .AppendInterval(1.2f)
      .Append(Tweens::Fade(*group, 0, 0.6f).SetEase(Ease::Linear).OnComplete([&] { calls.push_back("out"); }))
      .AppendCallback([&] { calls.push_back("hide"); })
      .InsertCallback(0, [&] { calls.push_back("begin"); })
      .SetUnscaled()
      .OnComplete([&] { calls.push_back("done"); });
  EXPECT_FLOAT_EQ(seq.length(), 2.0f);
  w->set_timeScale(0);  // the toast shows over a paused game
  w.Step(6);
  EXPECT_NEAR(group->alpha, 0.5f, kEps);
  w.Step(60);  // 1.1 s: held
  EXPECT_FLOAT_EQ(group->alpha, 1.f);
  w.Step(36);  // 1.7 s: halfway out, from the value it had when it was reached
  // The second fade began at 1.4 s and is 0.3 s into its 0.6 s. Had it read its start when it was
  // made, that would have been an alpha of 0 and nothing would fade.
  EXPECT_NEAR(group->alpha, 0.5f, 1e-4f);
  EXPECT_EQ(calls, std::vector<std::string>{"begin"});
  w.Step(18);  // 2.0 s
  EXPECT_EQ(group->alpha, 0.f);
  // An item's own OnComplete comes before the callback appended after it, and the sequence's
  // OnComplete comes last.
  EXPECT_EQ(calls, (std::vector<std::string>{"begin", "out", "hide", "done"}));
  EXPECT_FALSE(seq.IsActive());
}

// One pass is 0.25 s, or 15 frames. The refused second append must not lengthen it, or 30 frames
// would make one pass instead of two.
TEST(TweenTest, SequencesLoopByRestartingAndRefuseBadItems) {
  test::TestWorld w;
  test::LogCapture log;
  int calls = 0;
  float v = 0;
  auto inner = Tweens::Float(
                   nullptr, [&] { return v; }, [&](float x) { v = x; }, 1, 0.25f)
                   .SetEase(Ease::Linear);
  auto seq = Tweens::NewSequence();
  seq.Append(inner).AppendCallback([&] { ++calls; }).SetLoops(3);
  seq.Append(inner);  // already in it
  EXPECT_TRUE(log.Contains("only a fresh tween"));
  w.Step(30);  // two passes
  EXPECT_EQ(calls, 2);
  // Had the start been read again, the third pass would begin at the 1 left by the second.
  EXPECT_NEAR(v, 0.f, kEps);  // the third pass starts from the value taken at the first
  w.Step(15);
  EXPECT_EQ(calls, 3);
  EXPECT_FALSE(seq.IsActive());
  // The callback is dropped, neither queued nor called on the spot.
  seq.AppendCallback([&] { ++calls; });  // on a finished sequence: nothing
  EXPECT_EQ(calls, 3);
}

// Callbacks change the set of tweens while the runner is going through it. New ones must wait for
// the next frame, and killed ones must not be stepped again.
TEST(TweenTest, CallbacksMayMakeAndKillTweensWhileTheyRun) {
  test::TestWorld w;
  eng::Element* e = eng::CreateElement("Box");
  test::LogCapture log;
  eng::Tween second;
  int steps = 0;
  Tweens::Scale(e->transform(), 2.f, 0).OnComplete([&] {
    second = Tweens::Scale(e->transform(), 5.f, 0).OnUpdate([&] { ++steps; });
    // Throws from the setter on its first write. The runner has to log the message and stop that
    // tween alone, while the scale tween beside it still finishes.
    Tweens::Float(
        nullptr, nullptr, [](float) { throw std::runtime_error("setter broke"); }, 1, 1);
  });
  w.Step();
  EXPECT_EQ(e->transform().localScale(), Vec3(2));  // the new tween waits for the next frame
  EXPECT_TRUE(second.IsActive());
  w.Step();
  EXPECT_EQ(e->transform().localScale(), Vec3(5));
  EXPECT_EQ(steps, 1);
  EXPECT_TRUE(log.Contains("setter broke"));
  EXPECT_EQ(Tweens::ActiveCount(), 0u);  // the broken one stopped
  // A callback that kills everything, itself included.
  int others = 0;
  for (int i = 0; i < 5; ++i) Tweens::Scale(e->transform(), 1.f, 1.f).OnUpdate([&] { ++others; });
  Tweens::Scale(e->transform(), 1.f, 1.f).OnStart([] { Tweens::KillAll(); });
  w.Step(3);
  // An upper bound, since which tweens get their step before the kill depends on their order
  // within the frame. More than five would mean one was updated after it was killed.
  EXPECT_LE(others, 5);
  EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

// The count sets how many times the value crosses between the ends, so an odd count finishes at
// the far end and an even one back at the start.
TEST(TweenTest, FlashEndsByItsCount) {
  EXPECT_FLOAT_EQ(eng::EaseFactor(Ease::Flash, 1.f, 1), 1.f);
  EXPECT_FLOAT_EQ(eng::EaseFactor(Ease::Flash, 1.f, 2), 0.f);
  EXPECT_FLOAT_EQ(eng::EaseFactor(Ease::Flash, 0.5f, 2), 1.f);  // the far end halfway
  EXPECT_FLOAT_EQ(eng::EaseFactor(Ease::Flash, 0.f, 3), 0.f);
  // With no count given, the value ends at the far end, 4.
  EXPECT_FLOAT_EQ(eng::EaseValue(Ease::Flash, 2, 4, 1), 4.f);
}

#if defined(__SANITIZE_ADDRESS__)
// The hook counts just while this is set, which keeps setup and gtest's own allocations out. Both
// variables are atomic because the hook runs on whichever thread allocates.
std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};
// Runs inside the allocator, so it must not allocate itself. Relaxed order is enough for a bare
// count.
void CountAllocation(const volatile void*, size_t) {
  if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
}
// The installer takes a pair of hooks, and frees are of no interest here.
void IgnoreFree(const volatile void*) {}
// The pointer is volatile so that the compiler cannot drop the probing new and delete as unused.
int* volatile g_sink = nullptr;
#endif

TEST(TweenTest, SteadyStateStepsAllocateNothing) {
#if !defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "allocations are counted through the sanitizer's allocator hooks";
#else
  // Static, so running the test again in one process does not install the hooks twice.
  static const bool installed = __sanitizer_install_malloc_and_free_hooks(&CountAllocation, &IgnoreFree) != 0;
  ASSERT_TRUE(installed);
  test::TestWorld w;
  std::vector<eng::Element*> boxes;
  float values[100] = {};
  for (int i = 0; i < 300; ++i) {
    eng::Element* e = eng::CreateElement("Box");
    Tweens::MoveLocal(e->transform(), {1, 2, 3}, 0.5f).SetLoops(-1, eng::LoopType::Yoyo);
    Tweens::Scale(e->transform(), 2.f, 0.7f).SetLoops(-1).SetEase(Ease::OutBack);
  }
  for (int i = 0; i < 100; ++i)
    Tweens::Float(
        nullptr, [&values, i] { return values[i]; }, [&values, i](float v) { values[i] = v; }, 1, 1)
        .SetLoops(-1, eng::LoopType::Yoyo);
  // Lets the tweens start and the runner's storage settle before anything is measured.
  w.Step(3);
  eng::TweenRunner* runner = eng::TweenRunner::CurrentIfAny();
  ASSERT_NE(runner, nullptr);
  const uint64_t growths = runner->growths();
  g_counting = true;
  // Proves that the counter works, since a dead hook would also report zero below.
  g_sink = new int(1);  // the hook does count
  g_counting = false;
  delete g_sink;
  ASSERT_EQ(g_allocations.load(), 1);
  g_allocations = 0;
  g_counting = true;
  // Calls the runner directly, so the rest of a world frame is not counted. 200 frames are about
  // 3.3 s, enough for the 0.5, 0.7 and 1 s loops to turn over several times.
  for (uint64_t f = 0; f < 200; ++f) runner->Step(1 / 60.f, 1 / 60.f, 1000 + f);
  // Switched off before the checks, which may allocate.
  g_counting = false;
  EXPECT_EQ(g_allocations.load(), 0);
  EXPECT_EQ(runner->growths(), growths);
  // 300 boxes with two tweens each, plus 100 values. They loop forever, so none may have dropped
  // out.
  EXPECT_EQ(Tweens::ActiveCount(), 700u);
#endif
}

}  // namespace
}  // namespace tween_test
