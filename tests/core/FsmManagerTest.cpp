// The manager driven by the frame loop the way the game's boot component drives it: created at start,
// initialised over the next frame as a routine, ticked with scaled and unscaled time, shut down at quit.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/fsm/FsmManager.h"
#include "engine/Element.h"
#include "engine/World.h"
#include "support/TestSupport.h"

namespace fsmmanagertest {

using Dunmar::Fsm::FsmManager;
using Dunmar::Fsm::FsmState;
using Dunmar::Fsm::IFsm;
using Dunmar::Fsm::MakeStates;

// The boot component's frame duties, without the rest of the boot.
class Boot : public eng::Behaviour {
 public:
  // Empty until Create has run, so OnFrame and OnApplicationQuit test it before use.
  std::unique_ptr<FsmManager> manager;
  bool IsInit = false;
  std::function<void()> beforeInit;  // runs every frame until IsInit

  // The order matters: LateInit uses the manager without a check, so Create has to have made it by
  // then.
  void OnFirstRun() override {
    StartRoutine(Create());
    StartRoutine(LateInit());
  }
  // Once IsInit is set, each frame ticks the manager with scaled time first and real time second.
  // Before that, frames go to the test's hook, and only when there is a manager to work with.
  void OnFrame() override {
    if (IsInit)
      manager->OnUpdate(eng::Time::delta(), eng::Time::unscaledDelta());
    else if (beforeInit && manager)
      beforeInit();
  }
  void OnApplicationQuit() override {
    if (manager) manager->Shutdown();
  }

 private:
  eng::Routine Create() {
    manager = std::make_unique<FsmManager>();
    co_await eng::NextFrame{};
  }
  eng::Routine LateInit() {
    // IsInit is raised only after the manager's own routine has ended, however many frames it
    // takes.
    co_await manager->OnInit();
    IsInit = true;
    co_await eng::NextFrame{};
  }
};

struct Station {
  std::string name;
  // May be null, in which case the states run without logging.
  std::vector<std::string>* log = nullptr;
};

class Working : public FsmState<Station> {
 public:
  int updates = 0;
  // They start at -1 because 0 is a real result when time is frozen; a state that was never
  // updated can thus be told apart.
  float lastScaled = -1, lastReal = -1;
  std::function<void(IFsm<Station>*)> onUpdate;

 protected:
  void OnUpdate(IFsm<Station>* fsm, float scaled, float real) override {
    ++updates;
    lastScaled = scaled;
    lastReal = real;
    // Logged before the hook runs, so whatever the hook causes, such as another machine's leave,
    // comes later in the log.
    if (fsm->Owner()->log) fsm->Owner()->log->push_back(fsm->Owner()->name + ".update");
    if (onUpdate) onUpdate(fsm);
  }
  void OnLeave(IFsm<Station>* fsm, bool isShutdown) override {
    // The suffix shows whether the state was left because its machine is ending or for an ordinary
    // change.
    if (fsm->Owner()->log)
      fsm->Owner()->log->push_back(fsm->Owner()->name + (isShutdown ? ".leave(shutdown)" : ".leave"));
  }
  void OnDestroy(IFsm<Station>* fsm) override {
    if (fsm->Owner()->log) fsm->Owner()->log->push_back(fsm->Owner()->name + ".destroy");
    FsmState<Station>::OnDestroy(fsm);
  }
};

class FsmManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    boot = eng::CreateElement("GameControl")->AddComponent<Boot>();
    for (int i = 0; i < 3; ++i) stations[i] = {"s" + std::to_string(i), &log};
  }
  // Creates and starts a machine with a single Working state, owned by station i. It needs
  // boot->manager, so call it after BootUp or from the beforeInit hook. The machine keeps a
  // pointer to the station, which the fixture keeps alive.
  std::shared_ptr<IFsm<Station>> Make(int i) {
    auto fsm = boot->manager->CreateFsm<Station>(std::to_string(i), &stations[i],
                                                 MakeStates<Station>(std::make_unique<Working>()));
    fsm->Start<Working>();
    return fsm;
  }
  void BootUp() {
    // Five frames at most, so a start that never completes fails the check below instead of
    // looping for ever.
    for (int i = 0; i < 5 && !boot->IsInit; ++i) w.Step();
    ASSERT_TRUE(boot->IsInit);
  }

  // Declared before the world, which shuts its machines down (and logs) when it goes.
  std::vector<std::string> log;
  Station stations[3];
  test::TestWorld w;
  Boot* boot = nullptr;
};

TEST_F(FsmManagerTest, NothingIsTickedUntilTheManagerHasBeenInitialised) {
  std::shared_ptr<IFsm<Station>> early;
  int framesBeforeInit = 0;
  boot->beforeInit = [&] {
    ++framesBeforeInit;
    // Creates the machine in the gap where the manager exists but is not initialised. The guard
    // keeps later frames from making a second one.
    if (!early) early = Make(0);
  };
  BootUp();
  EXPECT_GE(framesBeforeInit, 1);
  // The machine was started already, yet it got no update; the first one comes with the step after
  // the boot.
  EXPECT_EQ(early->GetState<Working>()->updates, 0);
  EXPECT_EQ(boot->manager->Priority(), 60);
  w.Step();
  EXPECT_EQ(early->GetState<Working>()->updates, 1);
}

TEST_F(FsmManagerTest, EveryFrameTicksEveryMachineInCreationOrderWithScaledAndRealTime) {
  BootUp();
  auto a = Make(0);
  auto b = Make(1);
  // Three frames of 0.02 s run both machines three times, always s0 before s1, and bring the state
  // time to 0.06.
  w.Step(3, 0.02);
  EXPECT_EQ(log, (std::vector<std::string>{"s0.update", "s1.update", "s0.update", "s1.update", "s0.update",
                                           "s1.update"}));
  EXPECT_NEAR(a->CurrentStateTime(), 0.06f, 1e-6);
  EXPECT_FLOAT_EQ(b->GetState<Working>()->lastReal, 0.02f);
}

TEST_F(FsmManagerTest, TimeScaleZeroFreezesTheStateTimeWhileUpdatesGoOnWithRealTime) {
  BootUp();
  auto fsm = Make(0);
  Working* state = fsm->GetState<Working>();
  w.Step(2, 0.05);
  EXPECT_NEAR(fsm->CurrentStateTime(), 0.1f, 1e-6);
  // At scale 0 the scaled step is 0, so the state time stays at 2 x 0.05 = 0.1 while four more
  // updates arrive, six in all. At scale 0.5 a single frame adds 0.025 and gives 0.125.
  w->set_timeScale(0);
  w.Step(4, 0.05);
  EXPECT_NEAR(fsm->CurrentStateTime(), 0.1f, 1e-6);
  EXPECT_EQ(state->updates, 6);
  EXPECT_FLOAT_EQ(state->lastScaled, 0);
  EXPECT_FLOAT_EQ(state->lastReal, 0.05f);
  w->set_timeScale(0.5f);
  w.Step(1, 0.05);
  EXPECT_NEAR(fsm->CurrentStateTime(), 0.125f, 1e-6);
}

TEST_F(FsmManagerTest, AMachineDestroyedDuringATickIsSkippedAndOneCreatedWaitsForTheNext) {
  BootUp();
  auto first = Make(0);
  auto second = Make(1);
  std::shared_ptr<IFsm<Station>> third;
  // Runs inside s0's update, while the manager is going through its machines. The two guards limit
  // the removal and the creation to the first tick, since the hook is called again on the second.
  first->GetState<Working>()->onUpdate = [&](IFsm<Station>*) {
    if (!second->IsDestroyed()) boot->manager->DestroyFsm(second);
    if (!third) third = Make(2);
  };
  w.Step();
  EXPECT_TRUE(second->IsDestroyed());
  // A destroyed machine has given up its states. The object itself is still there because the test
  // holds a shared pointer to it.
  EXPECT_EQ(second->GetState<Working>(), nullptr);
  // There is no s1.update, as s1 was destroyed before its turn came. Destroying one machine leaves
  // its state with the shutdown flag set, just as quitting does.
  EXPECT_EQ(log, (std::vector<std::string>{"s0.update", "s1.leave(shutdown)", "s1.destroy"}));
  EXPECT_EQ(third->GetState<Working>()->updates, 0);
  w.Step();
  EXPECT_EQ(third->GetState<Working>()->updates, 1);
  // Three machines were made and one destroyed.
  EXPECT_EQ(boot->manager->Count(), 2);
}

TEST_F(FsmManagerTest, QuittingShutsEveryMachineDown) {
  BootUp();
  auto a = Make(0);
  auto b = Make(1);
  w.Step();
  log.clear();
  // Ending the world reaches the manager through the boot component's OnApplicationQuit. The
  // machines go in creation order, and each leaves its state before that state is destroyed.
  w->Shutdown();
  EXPECT_EQ(log, (std::vector<std::string>{"s0.leave(shutdown)", "s0.destroy", "s1.leave(shutdown)",
                                           "s1.destroy"}));
  // The shared pointers keep both machines alive past the manager's shutdown, so they can still be
  // asked.
  EXPECT_TRUE(a->IsDestroyed());
  EXPECT_TRUE(b->IsDestroyed());
}

}  // namespace fsmmanagertest
