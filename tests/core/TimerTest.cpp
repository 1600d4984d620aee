// Delayed actions on a host component and the named timers of GTimer, all on scaled game time.
#include <gtest/gtest.h>

#include <stdexcept>

#include "core/timer/GTimer.h"
#include "core/timer/Timer.h"
#include "engine/Element.h"
#include "support/TestSupport.h"

namespace timer_test {
namespace {

using game::GTimer;

struct Host : eng::Behaviour {};

class TimerTest : public ::testing::Test {
 protected:
  Host* MakeHost() { return eng::CreateElement("Host")->AddComponent<Host>(); }
  GTimer* MakeTimer() { return eng::CreateElement("GTimer")->AddComponent<GTimer>(); }
  test::TestWorld w;
  int runs = 0;
  eng::Callback<> count = [this] { ++runs; };
};

TEST_F(TimerTest, WaitToDoRunsOnceAfterTheDelayAndAZeroDelayOnTheNextFrame) {
  Host* h = MakeHost();
  PaskTool::Timer::WaitToDo(h, 0, count);
  EXPECT_EQ(runs, 0);  // never at once
  w.Step();
  EXPECT_EQ(runs, 1);

  PaskTool::Timer::WaitToDo(h, 0.5f, count);
  EXPECT_EQ(PaskTool::Timer::LastHost(), h);
  w.Step(29);
  EXPECT_EQ(runs, 1);
  w.Step(2);
  EXPECT_EQ(runs, 2);
  w.Step(60);
  EXPECT_EQ(runs, 2);
}

TEST_F(TimerTest, WaitToDoDoesNothingWithoutALiveHost) {
  EXPECT_EQ(PaskTool::Timer::WaitToDo(nullptr, 0, count), 0u);
  Host* h = MakeHost();
  eng::Ref<eng::Behaviour> gone(h);
  eng::Destroy(&h->element());
  EXPECT_EQ(PaskTool::Timer::WaitToDo(gone, 0, count), 0u);  // on its way out
  w.Step();
  EXPECT_EQ(PaskTool::Timer::WaitToDo(gone, 0, count), 0u);  // destroyed
  EXPECT_EQ(PaskTool::Timer::LastHost(), nullptr);
  w.Step(3);
  EXPECT_EQ(runs, 0);
}

TEST_F(TimerTest, WaitToDoNeverFiresAfterItsHostIsDeactivatedOrDestroyed) {
  Host* deactivated = MakeHost();
  Host* destroyed = MakeHost();
  PaskTool::Timer::WaitToDo(deactivated, 0.1f, count);
  PaskTool::Timer::WaitToDo(destroyed, 0.1f, count);
  w.Step();
  deactivated->element().SetActive(false);
  eng::Destroy(destroyed);  // only the component
  w.Step();
  deactivated->element().SetActive(true);  // coming back does not revive the wait
  w.Step(30);
  EXPECT_EQ(runs, 0);

  // Destroyed while the wait is due: the element is still there until the end of the frame.
  Host* late = MakeHost();
  PaskTool::Timer::WaitToDo(late, 0, count);
  eng::Destroy(&late->element());
  w.Step();
  EXPECT_EQ(runs, 0);
}

TEST_F(TimerTest, WaitToDoStandsStillAtTimeScaleZero) {
  Host* h = MakeHost();
  PaskTool::Timer::WaitToDo(h, 0.1f, count);
  eng::Time::set_timeScale(0);
  w.Step(60);
  EXPECT_EQ(runs, 0);
  eng::Time::set_timeScale(1);
  w.Step(8);
  EXPECT_EQ(runs, 1);
}

TEST_F(TimerTest, GTimerOneShotRunsOnceAndKeepsItsEntry) {
  GTimer* t = MakeTimer();
  EXPECT_EQ(GTimer::Ins(), t);
  EXPECT_TRUE(t->AddTask(count, 0.25f));
  w.Step(14);
  EXPECT_EQ(runs, 0);
  w.Step(2);
  EXPECT_EQ(runs, 1);
  w.Step(60);
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(t->HasTask(count));
  // Until cancelled, even a finished one-shot blocks the same action.
  EXPECT_THROW(t->AddTask(count, 0.1f), std::invalid_argument);
  t->CancelTask(count);
  EXPECT_FALSE(t->HasTask(count));
  EXPECT_TRUE(t->AddTask(count, 0));
}

TEST_F(TimerTest, GTimerRepeatsFromTheNextFrameAtItsIntervalAndStandsStillAtTimeScaleZero) {
  GTimer* t = MakeTimer();
  t->AddTask(count, 0, 0.5f);
  w.Step();
  EXPECT_EQ(runs, 1);
  w.Step(29);
  EXPECT_EQ(runs, 1);
  w.Step(2);
  EXPECT_EQ(runs, 2);

  eng::Time::set_timeScale(0);
  w.Step(120);
  EXPECT_EQ(runs, 2);
  eng::Time::set_timeScale(1);
  w.Step(31);
  EXPECT_EQ(runs, 3);

  t->CancelTask(count);
  w.Step(120);
  EXPECT_EQ(runs, 3);
  EXPECT_EQ(t->taskCount(), 0u);
}

TEST_F(TimerTest, GTimerRefusesADuplicateBeforeStartingAnything) {
  GTimer* t = MakeTimer();
  t->AddTask(count, 0, 0.1f);
  size_t routines = w->routineCount();
  EXPECT_THROW(t->AddTask(count, 0, 0.1f), std::invalid_argument);
  EXPECT_THROW(t->AddTask(count, 0.1f), std::invalid_argument);
  EXPECT_EQ(w->routineCount(), routines);
  t->CancelTask(count);
  w.Step(60);
  EXPECT_EQ(runs, 0);  // nothing left running that could not be cancelled
  EXPECT_THROW(t->CancelTask(count), std::out_of_range);
}

TEST_F(TimerTest, GTimerKeysOnTheActionNotTheCall) {
  GTimer* t = MakeTimer();
  int other = 0;
  // Two lambdas are two tasks; a copy of one is the same task.
  eng::Callback<> second = [&other] { ++other; };
  t->AddTask(count, 0.1f);
  t->AddTask(second, 0.1f);
  eng::Callback<> copy = second;
  t->CancelTask(copy);
  w.Step(10);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(other, 0);
}

TEST_F(TimerTest, GTimerTasksStopWithTheirComponent) {
  GTimer* t = MakeTimer();
  t->AddTask(count, 0, 0.1f);
  w.Step();
  EXPECT_EQ(runs, 1);
  eng::Destroy(&t->element());
  w.Step(60);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(GTimer::Ins(), nullptr);

  GTimer* hidden = MakeTimer();
  hidden->element().SetActive(false);
  test::LogCapture logs;
  EXPECT_FALSE(hidden->AddTask(count, 0));  // nothing can run on an inactive element
  EXPECT_FALSE(hidden->HasTask(count));
}

}  // namespace
}  // namespace timer_test
