// The small component state machine and its demonstration scene.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/fsm/simple/Control.h"
#include "core/fsm/simple/FsmSystem.h"
#include "core/fsm/simple/GameOverState.h"
#include "core/fsm/simple/MenuState.h"
#include "core/fsm/simple/PauseState.h"
#include "core/fsm/simple/PlayState.h"
#include "core/messaging/Messenger.h"
#include "engine/Element.h"
#include "engine/Template.h"
#include "engine/input/Input.h"
#include "support/TestSupport.h"

namespace fsmsystemtest {

using PaskUtil::FsmSystem;
using StateID = FsmSystem::StateID;
using Transition = FsmSystem::Transition;

// Points at the running fixture's list, because probes are built without arguments and could not
// be handed it. Null outside SetUp and TearDown, so a hook that ran there would dereference null.
std::vector<std::string>* g_hooks = nullptr;

// Appends its state's name and the hook, such as Menu.leave, to the shared list, so that a test
// can compare the exact order of calls.
class Probe : public FsmSystem::FSMState {
 public:
  // Gives the probe its ID after construction, since AddComponent takes no arguments. It has to
  // run before AddState, which detects duplicates by ID.
  void Configure(StateID id) { stateID = id; }
  void DoBeforeEntering() override { g_hooks->push_back(FsmSystem::NameOf(stateID) + ".enter"); }
  void DoBeforeLeaving() override { g_hooks->push_back(FsmSystem::NameOf(stateID) + ".leave"); }
};

class FsmSystemTest : public ::testing::Test {
 protected:
  void SetUp() override { g_hooks = &hooks; }
  void TearDown() override { g_hooks = nullptr; }
  // Puts the probe on an element of its own. The tests do not delete the returned pointer.
  Probe* Make(StateID id) {
    auto* p = eng::CreateElement("state")->AddComponent<Probe>();
    p->Configure(id);
    return p;
  }
  std::vector<std::string> hooks;
  test::TestWorld w;
  test::LogCapture logs{eng::LogLevel::Error};
};

TEST_F(FsmSystemTest, TheFirstStateAddedIsCurrentWithoutHooks) {
  FsmSystem::FSMSystem fsm;
  Probe* menu = Make(StateID::Menu);
  Probe* play = Make(StateID::Play);
  // The first state added to an empty machine becomes current at once; the second one is merely
  // listed.
  fsm.AddState(menu);
  fsm.AddState(play);
  EXPECT_EQ(fsm.CurrentState(), menu);
  EXPECT_EQ(fsm.CurrentStateID(), StateID::Menu);
  EXPECT_TRUE(hooks.empty());
  fsm.SetCurrentState(play);  // no hooks either
  EXPECT_EQ(fsm.CurrentStateID(), StateID::Play);
  EXPECT_TRUE(hooks.empty());
  EXPECT_TRUE(logs.records().empty());
}

TEST_F(FsmSystemTest, EveryRefusalLogsOneErrorLineAndChangesNothing) {
  FsmSystem::FSMSystem fsm, empty;
  Probe* menu = Make(StateID::Menu);
  Probe* play = Make(StateID::Play);
  fsm.AddState(menu);
  fsm.AddState(play);
  // The one valid entry. The case that sends MenuToPlay to GameOver collides with it, and the last
  // checks prove that it kept its target.
  menu->AddTransition(Transition::MenuToPlay, StateID::Play);
  // The calls capture the locals by reference, so a case has to run while the machines and probes
  // above still exist.
  struct Case {
    std::function<void()> call;
    std::string line;
  };
  // MenuToPlay with NullStateID complains about the ID although MenuToPlay is taken, so the ID is
  // checked before the duplicate. The value 7 has no name and appears in the message as its
  // number.
  const Case cases[] = {
      {[&] { menu->AddTransition(Transition::NullTransition, StateID::Play); },
       "FSMState ERROR: NullTransition is not allowed for a real transition"},
      {[&] { menu->AddTransition(Transition::MenuToPlay, StateID::NullStateID); },
       "FSMState ERROR: NullStateID is not allowed for a real ID"},
      {[&] { menu->AddTransition(Transition::MenuToPlay, StateID::GameOver); },
       "FSMState ERROR: State Menu already has transition MenuToPlayImpossible to assign to another state"},
      {[&] { menu->DeleteTransition(Transition::NullTransition); },
       "FSMState ERROR: NullTransition is not allowed"},
      {[&] { play->DeleteTransition(Transition::MenuToPlay); },
       "FSMState ERROR: Transition MenuToPlay passed to Play was not on the state's transition list"},
      {[&] { play->DeleteTransition(static_cast<Transition>(7)); },
       "FSMState ERROR: Transition 7 passed to Play was not on the state's transition list"},
      {[&] { fsm.AddState(nullptr); }, "FSM ERROR: Null reference is not allowed"},
      {[&] { fsm.AddState(Make(StateID::Menu)); },
       "FSM ERROR: Impossible to add state Menu because state has already been added"},
      {[&] { fsm.DeleteState(StateID::NullStateID); },
       "FSM ERROR: NullStateID is not allowed for a real state"},
      {[&] { fsm.DeleteState(StateID::Pause); },
       "FSM ERROR: Impossible to delete state Pause. It was not on the list of states"},
      {[&] { fsm.PerformTransition(Transition::NullTransition); },
       "FSM ERROR: NullTransition is not allowed for a real transition"},
      // A machine without a current state refuses instead of failing.
      {[&] { empty.PerformTransition(Transition::MenuToPlay); },
       "FSM ERROR: No current state to perform transition MenuToPlay"},
      {[&] { empty.SetCurrentState(nullptr); },
       "FSM ERROR: Null reference is not allowed as the current state"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // Records pile up over the cases, so the count is taken afresh: the fifth case starts at 4 and
    // must end at 5.
    size_t before = logs.records().size();
    c.call();
    ASSERT_EQ(logs.records().size(), before + 1);
    EXPECT_EQ(logs.records().back().message, c.line);
  }
  EXPECT_EQ(menu->GetOutputState(Transition::MenuToPlay), StateID::Play);  // the first target stayed
  // The second Menu probe was refused, so the list still holds the two states from the start.
  EXPECT_EQ(fsm.States().size(), 2u);
  EXPECT_EQ(fsm.CurrentState(), menu);
  EXPECT_TRUE(hooks.empty());
}

TEST_F(FsmSystemTest, TransitionsRunTheHooksOfBothStates) {
  FsmSystem::FSMSystem fsm;
  Probe* menu = Make(StateID::Menu);
  Probe* play = Make(StateID::Play);
  fsm.AddState(menu);
  fsm.AddState(play);
  menu->AddTransition(Transition::MenuToPlay, StateID::Play);
  fsm.PerformTransition(Transition::MenuToPlay);
  // The old state leaves before the new one enters. AddState wrote nothing, so these two entries
  // are the whole list.
  EXPECT_EQ(hooks, (std::vector<std::string>{"Menu.leave", "Play.enter"}));
  EXPECT_EQ(fsm.CurrentState(), play);

  // The play state has no such transition.
  fsm.PerformTransition(Transition::MenuToPlay);
  ASSERT_EQ(logs.records().size(), 1u);
  // The two spaces before "for" belong to the compared text, so message and test have to change
  // together.
  EXPECT_EQ(logs.records()[0].message,
            "FSM ERROR: State Play does not have a target state  for transition MenuToPlay");
  EXPECT_EQ(fsm.CurrentState(), play);
}

// A transition may name a state that was not added. The machine takes over the target ID but finds
// no object for it, so ID and CurrentState disagree and not even the leave hook runs. Code must
// not derive one from the other.
TEST_F(FsmSystemTest, ATransitionToAnAbsentStateMovesOnlyTheId) {
  FsmSystem::FSMSystem fsm;
  Probe* menu = Make(StateID::Menu);
  fsm.AddState(menu);
  menu->AddTransition(Transition::MenuToPlay, StateID::GameOver);
  fsm.PerformTransition(Transition::MenuToPlay);
  EXPECT_EQ(fsm.CurrentStateID(), StateID::GameOver);
  EXPECT_EQ(fsm.CurrentState(), menu);
  EXPECT_TRUE(hooks.empty());
}

TEST_F(FsmSystemTest, DeletingTheCurrentStateKeepsItCurrent) {
  FsmSystem::FSMSystem fsm;
  Probe* menu = Make(StateID::Menu);
  fsm.AddState(menu);
  fsm.AddState(Make(StateID::Play));
  fsm.DeleteState(StateID::Menu);
  EXPECT_EQ(fsm.States().size(), 1u);
  // The list shrank from two to one, yet the machine still hands out the removed state, so that
  // pointer has to stay valid while it is current.
  EXPECT_EQ(fsm.CurrentState(), menu);
  EXPECT_TRUE(logs.records().empty());
}

// The demonstration scene: a controller with its four states below it and a muzzle at x = 10.
nlohmann::json DemoScene(float bulletsPerSecond) {
  // Builds an element with one component, whose ID is the element's plus 100: element 5 carries
  // component 105. References use bare numbers, 2 for the Control component and 3 for the Gun
  // element, so elements and components must not share an ID.
  auto state = [](int id, const char* type, nlohmann::json fields) {
    return nlohmann::json{
        {"id", id}, {"name", type}, {"components", {{{"type", type}, {"id", id + 100}, {"fields", fields}}}}};
  };
  return {
      {"format", 1},
      {"root",
       {{"id", 1},
        {"name", "Demo"},
        {"components", {{{"type", "game.Control"}, {"id", 2}}}},
        {"children",
         {{{"id", 3}, {"name", "Gun"}, {"transform", {{"localPosition", {10, 2, 0}}}}},
          state(4, "game.MenuState", {{"Control", {{"ref", 2}}}}),
          state(
              5, "game.PlayState",
              {{"gunPort", {{"ref", 3}}}, {"bulletOffset", 1.0}, {"bulletCountPerSecond", bulletsPerSecond}}),
          state(6, "game.PauseState", nlohmann::json::object()),
          state(7, "game.GameOverState", nlohmann::json::object())}}}}};
}

// Drives the demonstration: each frame, the current state's Reason and then its Act.
class Driver : public eng::Behaviour {
 public:
  // Set after AddComponent. OnFrame does nothing while it is null or while the control has no
  // machine yet.
  game::Control* control = nullptr;
  void OnFrame() override {
    if (!control || !control->fsm) return;
    if (auto* s = control->fsm->CurrentState()) s->Reason();
    // Fetched again because Reason may have changed the state. Act then runs on the new state
    // within the same frame.
    if (auto* s = control->fsm->CurrentState()) s->Act();
  }
};

class DemoSceneTest : public ::testing::Test {
 protected:
  // Clears the messenger first, so that entries from an earlier test cannot satisfy HasEntry.
  // MakeFsm comes before the driver, which needs a machine to run.
  void Build(float bulletsPerSecond) {
    game::Messenger::Reset();
    eng::Element* root = eng::InstantiateJson(DemoScene(bulletsPerSecond));
    ASSERT_NE(root, nullptr);
    control = root->GetComponent<game::Control>();
    ASSERT_NE(control, nullptr);
    control->MakeFsm();
    eng::CreateElement("Driver")->AddComponent<Driver>()->control = control;
  }
  // Lists the bullets among the scene's root elements in root order. The tests compare that order
  // too, from left to right.
  std::vector<float> BulletXs() {
    std::vector<float> xs;
    for (auto& root : w->activeScene()->roots())
      if (root->name() == "Bullet") xs.push_back(root->transform().position().x);
    return xs;
  }
  void TearDown() override {
    eng::Input::Reset();
    // The tip handler is shared between tests and may hold a lambda that refers to a test's local
    // vector, so it must be cleared before the next test.
    game::PlayState::ShowTip() = nullptr;
    game::Messenger::Reset();
  }

  test::TestWorld w;
  // Built from the world, so it has to be declared after it: members are constructed in order of
  // declaration.
  eng::InputService input{w.world()};
  test::LogCapture logs;
  game::Control* control = nullptr;
};

TEST_F(DemoSceneTest, TheMachineHoldsTheFourStatesAndStartsInTheMenu) {
  Build(30);
  // Stops the test on a wrong count, before positions 2 and 3 are read.
  ASSERT_EQ(control->fsm->States().size(), 4u);
  EXPECT_EQ(control->fsm->CurrentStateID(), StateID::Menu);
  EXPECT_EQ(control->fsm->States()[2]->ID(), StateID::Pause);
  EXPECT_EQ(control->fsm->States()[3]->ID(), StateID::GameOver);
  EXPECT_FALSE(logs.Contains("Enter MenuState.."));  // the initial state is not entered by a transition
}

TEST_F(DemoSceneTest, APressStartsPlayAndHoldingItFiresRowsCentredOnTheMuzzle) {
  Build(30);  // rows of 3, 10 rows a second
  // The pointer stays down until the release below, so the steps in between count as held time.
  eng::Input::QueuePointer({0, 0}, true);
  w.Step(1, 0.03);
  EXPECT_EQ(control->fsm->CurrentStateID(), StateID::Play);
  EXPECT_TRUE(logs.Contains("Level MenuState.."));
  EXPECT_TRUE(logs.Contains("进到PlayState..."));
  EXPECT_TRUE(game::Messenger::HasEntry(game::MessageId::DesPawnBullet));
  w.Step(2, 0.03);
  EXPECT_TRUE(BulletXs().empty());  // 0.09 s held
  w.Step(1, 0.03);
  // The fourth frame brings the held time to 0.12 s, past the 0.1 s between rows. Three bullets, 1
  // apart around x = 10, stand at 9, 10 and 11.
  EXPECT_EQ(BulletXs(), (std::vector<float>{9, 10, 11}));
  w.Step(4, 0.03);
  // Four more frames add 0.12 s, enough for one further row but not for two: 3 + 3 = 6.
  EXPECT_EQ(BulletXs().size(), 6u);

  eng::Input::QueuePointer({0, 0}, false);  // released: no firing and no time counted
  // Ten frames are 0.3 s, which would give about three more rows if the time still counted.
  w.Step(10, 0.03);
  EXPECT_EQ(BulletXs().size(), 6u);
}

TEST_F(DemoSceneTest, AnEvenRowStraddlesTheMuzzle) {
  Build(40);  // rows of 4
  auto* play = control->fsm->States()[1].get();
  auto* state = dynamic_cast<game::PlayState*>(play);
  // The cast gives null if position 1 does not hold the play state; stopping here avoids reading
  // through it.
  ASSERT_NE(state, nullptr);
  EXPECT_EQ(state->cutBulletCountPerRow, 4);
  EXPECT_FALSE(state->odd);
  // Half the width of a row of four in steps: (4 - 1) / 2 = 1.5. The leftmost bullet is therefore
  // at 10 - 1.5 = 8.5.
  EXPECT_FLOAT_EQ(state->offsetCountForEven, 1.5f);
  EXPECT_FLOAT_EQ(state->bulletWave, 10);
  eng::Input::QueuePointer({0, 0}, true);
  w.Step(4, 0.03);
  EXPECT_EQ(BulletXs(), (std::vector<float>{8.5f, 9.5f, 10.5f, 11.5f}));
}

TEST_F(DemoSceneTest, TheWKeyShowsTheTestTipDuringPlay) {
  Build(30);
  std::vector<std::string> tips;
  game::PlayState::ShowTip() = [&](const std::string& text) { tips.push_back(text); };
  eng::Input::QueuePointer({0, 0}, true);
  // This step moves the machine from the menu to play; the key is queued afterwards, so that the
  // play state sees it.
  w.Step(1, 0.03);
  eng::Input::QueueKey(eng::KeyCode::W, true);
  w.Step(1, 0.03);
  EXPECT_EQ(tips, std::vector<std::string>{"test Text...."});
}

}  // namespace fsmsystemtest
