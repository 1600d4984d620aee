// Routines and invocations on the frame clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Element.h"
#include "engine/World.h"
#include "support/TestSupport.h"

namespace routine_test {
namespace {

using eng::Frames;
using eng::NextFrame;
using eng::RealSeconds;
using eng::Routine;
using eng::Seconds;
using eng::WaitUntil;

// A component whose per-frame work each test can supply. Calling an empty std::function throws, so
// OnFrame checks it first.
struct Host : eng::Behaviour {
  std::vector<std::string> log;
  std::function<void(Host&)> frame;
  void OnFrame() override {
    if (frame) frame(*this);
  }
};

class RoutineTest : public ::testing::Test {
 protected:
  // Element follows the latest host, so after a second call it no longer refers to the first one's
  // element.
  Host* MakeHost(const char* name = "H") {
    Element = eng::CreateElement(name);
    return Element->AddComponent<Host>();
  }
  test::TestWorld w;
  eng::Element* Element = nullptr;
};

Routine Steps(Host* h, std::vector<uint64_t>* frames) {
  frames->push_back(eng::Time::frameCount());
  co_await NextFrame{};
  frames->push_back(eng::Time::frameCount());
  co_await Frames{3};
  frames->push_back(eng::Time::frameCount());
  h->log.push_back("done");
}

// The start records frame 0, NextFrame resumes in frame 1, and Frames{3} in frame 1 + 3 = 4. Two
// steps after frame 1 reach only frame 3, so nothing is added there.
TEST_F(RoutineTest, RunsToFirstWaitAtOnceThenResumesOnLaterFrames) {
  Host* h = MakeHost();
  std::vector<uint64_t> frames;
  h->StartRoutine(Steps(h, &frames));
  EXPECT_EQ(frames, (std::vector<uint64_t>{0}));
  w.Step(1);
  EXPECT_EQ(frames, (std::vector<uint64_t>{0, 1}));
  w.Step(2);
  EXPECT_EQ(frames.size(), 2u);
  w.Step(1);
  EXPECT_EQ(frames, (std::vector<uint64_t>{0, 1, 4}));
  EXPECT_EQ(h->log, std::vector<std::string>{"done"});
  EXPECT_EQ(w->routineCount(), 0u);
}

TEST_F(RoutineTest, FrameWaitMadeDuringAFrameResumesInTheNextOne) {
  Host* h = MakeHost();
  std::vector<uint64_t> frames;
  bool started = false;
  h->frame = [&](Host& self) {
    // Without this flag, OnFrame would start another routine in frame 2 and add extra entries.
    if (started) return;
    started = true;
    // Takes its data as a parameter because parameters are copied into the coroutine frame.
    // Captures would live in the lambda object, a temporary that is gone by the time the routine
    // resumes.
    self.StartRoutine([](std::vector<uint64_t>* f) -> Routine {
      f->push_back(eng::Time::frameCount());
      co_await NextFrame{};
      f->push_back(eng::Time::frameCount());
    }(&frames));
  };
  w.Step(2);  // frame 1 runs OnFrame for the first time and starts it; frame 2 resumes it
  EXPECT_EQ(frames, (std::vector<uint64_t>{1, 2}));
}

TEST_F(RoutineTest, TimeScaleZeroHoldsScaledWaitsButNotRealOnes) {
  Host* h = MakeHost();
  bool scaledDone = false, realDone = false;
  h->StartRoutine([](bool* d) -> Routine {
    co_await Seconds{0.5f};
    *d = true;
  }(&scaledDone));
  h->StartRoutine([](bool* d) -> Routine {
    co_await RealSeconds{0.5f};
    *d = true;
  }(&realDone));
  w->set_timeScale(0);
  // A full second of real time passes, enough for the 0.5 s real wait, while scaled time stays at
  // 0.
  w.Step(60);
  EXPECT_FALSE(scaledDone);
  EXPECT_TRUE(realDone);
  EXPECT_DOUBLE_EQ(eng::Time::time(), 0.0);
  w->set_timeScale(1);
  // 29 frames are 29/60 s, just under 0.5 s, and two more make 31/60 s. Skipping the check at
  // exactly 30 frames keeps float rounding out of the result.
  w.Step(29);
  EXPECT_FALSE(scaledDone);
  w.Step(2);
  EXPECT_TRUE(scaledDone);
}

TEST_F(RoutineTest, ZeroSecondWaitStillWaitsAFrame) {
  Host* h = MakeHost();
  int stage = 0;
  h->StartRoutine([](int* s) -> Routine {
    co_await Seconds{0};
    *s = 1;
  }(&stage));
  EXPECT_EQ(stage, 0);
  w.Step();
  EXPECT_EQ(stage, 1);
}

TEST_F(RoutineTest, ConditionAndNestedRoutines) {
  Host* h = MakeHost();
  bool go = false;
  std::vector<std::string> order;
  auto child = [](std::vector<std::string>* o, bool* flag) -> Routine {
    o->push_back("child start");
    // The condition may capture: it is held by the awaited object, which lives in the coroutine
    // frame until the wait is over.
    co_await WaitUntil{[flag] { return *flag; }};
    o->push_back("child end");
  };
  auto instant = [](std::vector<std::string>* o) -> Routine {
    o->push_back("instant");
    co_return;
  };
  // The child factories are passed in as parameters, so the parent's frame keeps its own copies
  // for use after a wait.
  h->StartRoutine([](std::vector<std::string>* o, auto mk, auto inst, bool* flag) -> Routine {
    co_await inst(o);  // finishes at once, so the parent goes straight on
    o->push_back("after instant");
    co_await mk(o, flag);
    o->push_back("parent end");
  }(&order, child, instant, &go));
  // All three entries are there before any step: a nested routine also runs to its first wait at
  // once.
  EXPECT_EQ(order, (std::vector<std::string>{"instant", "after instant", "child start"}));
  w.Step(5);
  EXPECT_EQ(order.size(), 3u);
  go = true;
  w.Step(2);
  EXPECT_EQ(order,
            (std::vector<std::string>{"instant", "after instant", "child start", "child end", "parent end"}));
}

// Counts once at the start and once per frame after it, so n frames give n + 1. It does not end by
// itself, and ticks must outlive it.
Routine Forever(int* ticks) {
  for (;;) {
    ++*ticks;
    co_await NextFrame{};
  }
}

TEST_F(RoutineTest, StoppingByIdByOwnerAndFromInside) {
  Host* h = MakeHost();
  int a = 0, b = 0;
  eng::RoutineId ra = h->StartRoutine(Forever(&a));
  h->StartRoutine(Forever(&b));
  w.Step(2);
  h->StopRoutine(ra);
  w.Step(2);
  // Routine a counted 1 + 2 before it was stopped by id, while b ran on through all four frames to
  // 1 + 4.
  EXPECT_EQ(a, 3);
  EXPECT_EQ(b, 5);
  h->StopAllRoutines();
  w.Step(2);
  EXPECT_EQ(b, 5);

  int self = 0;
  h->StartRoutine([](Host* host, int* n) -> Routine {
    for (;;) {
      if (++*n == 3) host->StopAllRoutines();  // its own frame is destroyed only after it suspends
      co_await NextFrame{};
    }
  }(h, &self));
  w.Step(5);
  // The start and frames 1 and 2 make three counts. The stop during the third prevents any more in
  // the other three frames.
  EXPECT_EQ(self, 3);
  EXPECT_EQ(w->routineCount(), 0u);
}

TEST_F(RoutineTest, DeactivationAndDestructionStopRoutinesButDisablingDoesNot) {
  Host* h = MakeHost();
  int n = 0;
  h->StartRoutine(Forever(&n));
  h->set_enabled(false);
  w.Step(2);
  // 1 at the start plus 2 frames, all counted while the component was disabled.
  EXPECT_EQ(n, 3);
  Element->SetActive(false);
  w.Step(2);
  EXPECT_EQ(n, 3);
  EXPECT_EQ(w->routineCount(), 0u);

  Element->SetActive(true);
  EXPECT_NE(h->StartRoutine(Forever(&n)), 0u);
  EXPECT_NE(h->StartRoutine(Forever(&n)), 0u);
  // Only the two new routines are counted, so activating the element again did not revive the one
  // stopped earlier.
  EXPECT_EQ(w->routineCount(), 2u);
  eng::Destroy(Element);
  w.Step(3);
  EXPECT_EQ(w->routineCount(), 0u);
}

TEST_F(RoutineTest, InactiveOwnerCannotStartARoutine) {
  test::LogCapture log;
  Host* h = MakeHost();
  Element->SetActive(false);
  int n = 0;
  // An id of 0 means refused. The count stays 0 too, since calling Forever only creates the
  // coroutine and its body runs once StartRoutine accepts it.
  EXPECT_EQ(h->StartRoutine(Forever(&n)), 0u);
  EXPECT_EQ(n, 0);
  EXPECT_TRUE(log.Contains("not started"));
}

TEST_F(RoutineTest, ThrowingRoutineIsLoggedAndEnds) {
  test::LogCapture log;
  Host* h = MakeHost();
  h->StartRoutine([]() -> Routine {
    // The wait moves the throw into a later frame, so it happens inside Step and must not escape
    // from there.
    co_await NextFrame{};
    throw std::runtime_error("bad step");
  }());
  w.Step(2);
  EXPECT_TRUE(log.Contains("bad step"));
  EXPECT_EQ(w->routineCount(), 0u);
}

TEST_F(RoutineTest, InvocationsRunOnScaledTimeAtMostOncePerFrame) {
  Host* h = MakeHost();
  int once = 0, repeat = 0, soon = 0;
  h->Invoke([&] { ++once; }, 0.1f);
  h->Invoke([&] { ++soon; }, 0);
  h->Repeat([&] { ++repeat; }, 0, 0);  // every frame, never twice in one
  EXPECT_EQ(soon, 0);
  w.Step(1);
  EXPECT_EQ(soon, 1);
  EXPECT_EQ(repeat, 1);
  w.Step(4);  // 5/60 s so far, short of the 0.1 s delay
  EXPECT_EQ(once, 0);
  EXPECT_EQ(repeat, 5);
  w->set_timeScale(0);
  w.Step(30);
  EXPECT_EQ(once, 0);
  w->set_timeScale(1);
  // Held time adds nothing: 5/60 s before the pause and 2/60 s after it make 7/60 s, past the 0.1
  // s delay.
  w.Step(2);
  EXPECT_EQ(once, 1);
  h->CancelInvokes();
  // Read afresh because the count during the pause is not checked above.
  int before = repeat;
  w.Step(3);
  EXPECT_EQ(repeat, before);
}

TEST_F(RoutineTest, RepeatKeepsItsIntervalAndDiesWithItsOwner) {
  Host* h = MakeHost();
  std::vector<uint64_t> at;
  h->Repeat([&] { at.push_back(eng::Time::frameCount()); }, 0.1f, 0.25f);
  w.Step(60, 0.05);
  // due at 0.10, 0.35, 0.60, 0.85 ... with 0.05 s frames (frame n ends at 0.05 n)
  ASSERT_GE(at.size(), 4u);
  // The first run comes at 0.10 / 0.05 = frame 2, and each interval of 0.25 s adds 5 frames.
  EXPECT_EQ(std::vector<uint64_t>(at.begin(), at.begin() + 4), (std::vector<uint64_t>{2, 7, 12, 17}));
  size_t n = at.size();
  eng::Destroy(Element);
  w.Step(20, 0.05);
  EXPECT_EQ(at.size(), n);
}

}  // namespace
}  // namespace routine_test

namespace routine_test {
namespace {

// Covers conditions that misbehave while the world is polling them. The first returns false after
// stopping its routine, so only the stop can end that wait.
TEST_F(RoutineTest, AConditionMayStopItsOwnRoutineOrThrowAnything) {
  test::LogCapture log;
  Host* h = MakeHost();
  h->StartRoutine([](Host* host) -> Routine {
    co_await WaitUntil{[host] {
      host->StopAllRoutines();
      return false;
    }};
  }(h));
  // A separate owner, so the first host's StopAllRoutines cannot end this routine before its
  // condition throws.
  Host* other = MakeHost("Other");
  // An int is not a std::exception and carries no message, so the log can only call it unknown.
  other->StartRoutine([]() -> Routine { co_await WaitUntil{[]() -> bool { throw 42; }}; }());
  w.Step(2);
  EXPECT_EQ(w->routineCount(), 0u);
  EXPECT_TRUE(log.Contains("unknown exception"));
  // Finished entries are still cleared afterwards.
  int n = 0;
  h->StartRoutine(Forever(&n));
  // Stopped before any frame has run, so the next step has to clear an entry that it never
  // resumed.
  h->StopAllRoutines();
  w.Step();
  EXPECT_EQ(w->routineCount(), 0u);
}

}  // namespace
}  // namespace routine_test
