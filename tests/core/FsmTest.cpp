// The state-machine framework: building, starting, changing, events, data slots and every misuse.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/base/DunmarException.h"
#include "core/fsm/FsmManager.h"
#include "core/fsm/Utility.h"

namespace fsmtest {

using Dunmar::DunmarException;
using Dunmar::Variable;
using Dunmar::Fsm::FsmManager;
using Dunmar::Fsm::FsmState;
using Dunmar::Fsm::IFsm;
using Dunmar::Fsm::MakeStates;

// Owner type of the machines under test; the probes reach its log through the machine. Its full
// name, fsmtest.Owner, is part of the machine names and expected messages, so renaming it breaks
// those texts.
struct Owner {
  std::vector<std::string> log;
};

// Writes every hook to the owner's log as "<tag>.<hook>"; exposes the state's protected tools.
class Probe : public FsmState<Owner> {
 public:
  explicit Probe(std::string tag) : tag_(std::move(tag)) {}
  using FsmState<Owner>::ChangeState;
  using FsmState<Owner>::SubscribeEvent;
  using FsmState<Owner>::UnsubscribeEvent;

  float lastElapse = -1, lastReal = -1;
  // Optional code to run inside OnEnter, so that a test can change state while entering is still
  // in progress. Empty by default, and OnEnter checks for that.
  std::function<void(IFsm<Owner>*)> onEnter;

  // Reaches the log through the machine's owner pointer, so the owner has to be alive whenever a
  // hook runs, including the leave and destroy hooks of a shutdown.
  void Note(IFsm<Owner>* fsm, const std::string& what) { fsm->Owner()->log.push_back(tag_ + "." + what); }

 protected:
  void OnInit(IFsm<Owner>* fsm) override { Note(fsm, "init"); }
  void OnEnter(IFsm<Owner>* fsm) override {
    // Logged before onEnter runs. If onEnter changes the state, the nested leave and enter entries
    // then follow this one, in the order in which the hooks started.
    Note(fsm, "enter");
    if (onEnter) onEnter(fsm);
  }
  void OnUpdate(IFsm<Owner>* fsm, float e, float r) override {
    lastElapse = e;
    lastReal = r;
    Note(fsm, "update");
  }
  void OnLeave(IFsm<Owner>* fsm, bool isShutdown) override {
    // Tells an ordinary change of state from the end of the machine, so that the log shows which
    // of the two took place.
    Note(fsm, isShutdown ? "leave(shutdown)" : "leave");
  }
  void OnDestroy(IFsm<Owner>* fsm) override {
    Note(fsm, "destroy");
    // This override replaces the base hook, so it calls it explicitly. The other overrides here do
    // not call theirs.
    FsmState<Owner>::OnDestroy(fsm);
  }

 private:
  std::string tag_;
};

// Differs from Busy by its C++ type and tag alone. The type is what matters to the machine: it
// finds its states by type and refuses two of the same one.
class Idle : public Probe {
 public:
  Idle() : Probe("Idle") {}
};
class Busy : public Probe {
 public:
  Busy() : Probe("Busy") {}
};
class Other : public Probe {  // never added to a machine
 public:
  Other() : Probe("Other") {}
};

// Gives each test a fresh manager and owner, so machine names and log entries do not carry over
// from one test to the next.
struct Fixture : ::testing::Test {
  FsmManager manager;
  Owner owner;

  // The returned pointer shares the machine with the manager. Idle is passed before Busy, and the
  // tests rely on that order for the init and destroy hooks. A second call with the same name
  // throws.
  std::shared_ptr<IFsm<Owner>> Make(const std::string& name = "a") {
    return manager.CreateFsm<Owner>(name, &owner,
                                    MakeStates<Owner>(std::make_unique<Idle>(), std::make_unique<Busy>()));
  }
  void Tick(float scaled = 0.5f, float real = 0.5f) { manager.OnUpdate(scaled, real); }
};

using FsmTest = Fixture;

TEST_F(FsmTest, EveryMisuseRaisesItsExactMessageAndChangesNothing) {
  auto fsm = Make();
  auto notStarted = Make("b");
  // Machine a runs while b stays stopped: the table needs a running machine for the repeated Start
  // and a stopped one for calls made before Start.
  fsm->Start<Idle>();
  Idle* idle = fsm->GetState<Idle>();
  // ChangeState is called on a state, so the case that changes before Start needs a state that
  // belongs to b.
  Probe* idleOfB = notStarted->GetState<Idle>();
  // A typed null selects the overloads that take a type. With a bare nullptr the compiler could
  // not choose between the DestroyFsm forms for a type and for a machine.
  const game::Type* none = nullptr;
  // A valid type that is not a state, which gets a different message from a null type.
  const game::Type* notAState = game::TypeOf<Owner>();
  // An empty manager for the failing builds: the name c is free there, and a count of 0 at the end
  // proves that none of them was registered.
  FsmManager other;
  auto noStates = [&] { return Dunmar::Fsm::FsmStates<Owner>(); };

  // The label names the case in a failure report. The message alone would not do, since several
  // cases share one, such as "Owner type is invalid.".
  struct Case {
    const char* what;
    std::function<void()> call;
    std::string message;
  };
  // A bad state type has three answers. Null gives the plain message, a type that is not a state
  // is named in the message, and a real state that the machine lacks is reported together with the
  // machine's full name.
  const Case cases[] = {
      {"full name without type", [&] { Dunmar::Utility::Text::GetFullName(none, "x"); }, "Type is invalid."},
      {"HasFsm without type", [&] { manager.HasFsm(none); }, "Owner type is invalid."},
      {"GetFsm without type", [&] { manager.GetFsm(none, "a"); }, "Owner type is invalid."},
      {"DestroyFsm without type", [&] { manager.DestroyFsm(none); }, "Owner type is invalid."},
      {"DestroyFsm without machine", [&] { manager.DestroyFsm(static_cast<Dunmar::Fsm::FsmBase*>(nullptr)); },
       "FSM is invalid."},
      {"DestroyFsm<T> without machine",
       [&] { manager.DestroyFsm<Owner>(static_cast<IFsm<Owner>*>(nullptr)); }, "FSM is invalid."},
      {"CreateFsm with a taken name", [&] { Make("a"); }, "Already exist FSM 'fsmtest.Owner.a'."},
      {"CreateFsm without owner",
       [&] { other.CreateFsm<Owner>("c", nullptr, MakeStates<Owner>(std::make_unique<Idle>())); },
       "FSM owner is invalid."},
      {"CreateFsm without states", [&] { other.CreateFsm<Owner>("c", &owner, noStates()); },
       "FSM states is invalid."},
      {"CreateFsm with a missing state",
       [&] {
         // The empty pointer still has the type Busy, so this list has two entries, one of them
         // without an object.
         other.CreateFsm<Owner>("c", &owner,
                                MakeStates<Owner>(std::make_unique<Idle>(), std::unique_ptr<Busy>()));
       },
       "FSM states is invalid."},
      {"CreateFsm with two states of one type",
       [&] {
         // Both objects are valid, but states are told apart by type, so the second Idle is
         // refused and named in the message.
         other.CreateFsm<Owner>("c", &owner,
                                MakeStates<Owner>(std::make_unique<Idle>(), std::make_unique<Idle>()));
       },
       "FSM 'fsmtest.Owner.c' state 'fsmtest.Idle' is already exist."},
      {"Start while running", [&] { fsm->Start<Busy>(); }, "FSM is running, can not start again."},
      {"Start(Type) while running", [&] { fsm->Start(game::TypeOf<Busy>()); },
       "FSM is running, can not start again."},
      {"Start without type", [&] { notStarted->Start(none); }, "State type is invalid."},
      {"HasState without type", [&] { fsm->HasState(none); }, "State type is invalid."},
      {"GetState without type", [&] { fsm->GetState(none); }, "State type is invalid."},
      {"ChangeState without type", [&] { idle->ChangeState(fsm.get(), none); }, "State type is invalid."},
      {"Start with a non-state type", [&] { notStarted->Start(notAState); },
       "State type 'fsmtest.Owner' is invalid."},
      {"HasState with a non-state type", [&] { fsm->HasState(notAState); },
       "State type 'fsmtest.Owner' is invalid."},
      {"GetState with a non-state type", [&] { fsm->GetState(notAState); },
       "State type 'fsmtest.Owner' is invalid."},
      {"ChangeState with a non-state type", [&] { idle->ChangeState(fsm.get(), notAState); },
       "State type 'fsmtest.Owner' is invalid."},
      {"Start of a state not in the machine", [&] { notStarted->Start<Other>(); },
       "FSM 'fsmtest.Owner.b' can not start state 'fsmtest.Other' which is not exist."},
      {"Start(Type) of a state not in the machine", [&] { notStarted->Start(game::TypeOf<Other>()); },
       "FSM 'fsmtest.Owner.b' can not start state 'fsmtest.Other' which is not exist."},
      {"ChangeState before Start", [&] { idleOfB->ChangeState<Busy>(notStarted.get()); },
       "Current state is invalid."},
      {"ChangeState to a state not in the machine", [&] { idle->ChangeState<Other>(fsm.get()); },
       "FSM 'fsmtest.Owner.a' can not change state to 'fsmtest.Other' which is not exist."},
      {"FireEvent before Start", [&] { notStarted->FireEvent(nullptr, 1); }, "Current state is invalid."},
      {"FireEvent with data before Start", [&] { notStarted->FireEvent(nullptr, 1, 5); },
       "Current state is invalid."},
      {"HasData without name", [&] { fsm->HasData(""); }, "Data name is invalid."},
      {"GetData without name", [&] { fsm->GetData(""); }, "Data name is invalid."},
      {"GetData<T> without name", [&] { fsm->GetData<Variable<int>>(""); }, "Data name is invalid."},
      {"SetData without name", [&] { fsm->SetData("", std::make_shared<Variable<int>>(1)); },
       "Data name is invalid."},
      {"RemoveData without name", [&] { fsm->RemoveData(""); }, "Data name is invalid."},
      {"ChangeState without machine", [&] { idle->ChangeState<Busy>(nullptr); }, "FSM is invalid."},
      {"ChangeState(Type) without machine", [&] { idle->ChangeState(nullptr, game::TypeOf<Busy>()); },
       "FSM is invalid."},
      {"SubscribeEvent without handler", [&] { idle->SubscribeEvent(1, {}); }, "Event handler is invalid."},
      {"UnsubscribeEvent without handler", [&] { idle->UnsubscribeEvent(1, {}); },
       "Event handler is invalid."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Caught by hand because the text is compared as well as the type. An exception of another
    // type would leave the loop and fail the test.
    try {
      c.call();
      ADD_FAILURE() << "no exception";
    } catch (const DunmarException& e) {
      EXPECT_EQ(e.what(), c.message);
    }
  }
  // Nothing of that reached the machines or the manager.
  EXPECT_EQ(manager.Count(), 2);
  EXPECT_EQ(other.Count(), 0);
  // The refused changes to Other, to null and to a type that is not a state left Idle current.
  EXPECT_EQ(fsm->CurrentState(), idle);
  EXPECT_FALSE(notStarted->IsRunning());
}

TEST_F(FsmTest, BuildingInitialisesStatesInOrderAndAFailedBuildRegistersNothing) {
  auto fsm = Make();
  EXPECT_EQ(owner.log, (std::vector<std::string>{"Idle.init", "Busy.init"}));
  EXPECT_EQ(fsm->FsmStateCount(), 2);
  EXPECT_FALSE(fsm->IsRunning());
  EXPECT_EQ(fsm->GetAllStates(),
            (std::vector<FsmState<Owner>*>{fsm->GetState<Idle>(), fsm->GetState<Busy>()}));

  // Drops the entries of the good build, so that the next comparison sees just those of the failed
  // one.
  owner.log.clear();
  EXPECT_THROW(manager.CreateFsm<Owner>("bad", &owner,
                                        MakeStates<Owner>(std::make_unique<Idle>(), std::unique_ptr<Busy>())),
               DunmarException);
  // No destroy entry follows: a state that was initialised in a failed build does not get its
  // destroy hook.
  EXPECT_EQ(owner.log, std::vector<std::string>{"Idle.init"});  // the first state was initialised already
  EXPECT_FALSE(manager.HasFsm<Owner>("bad"));
  EXPECT_EQ(manager.Count(), 1);
}

TEST_F(FsmTest, MachinesAreFoundByOwnerTypeAndName) {
  // Omitting the name registers the machine under an empty one. Owner type and name together form
  // the key, so it can stand beside a and b although all three have the same owner object.
  auto unnamed = manager.CreateFsm<Owner>(&owner, MakeStates<Owner>(std::make_unique<Idle>()));
  auto a = Make("a");
  auto b = Make("b");
  EXPECT_EQ(manager.GetFsm<Owner>(), unnamed);
  // Lookup by a runtime type returns the base pointer, so the typed one is cast before the two are
  // compared as the same object.
  EXPECT_EQ(manager.GetFsm(game::TypeOf<Owner>()), std::dynamic_pointer_cast<Dunmar::Fsm::FsmBase>(unnamed));
  EXPECT_EQ(manager.GetFsm<Owner>("a"), a);
  EXPECT_EQ(manager.GetFsm<Owner>("b"), b);
  EXPECT_TRUE(manager.HasFsm(game::TypeOf<Owner>(), "b"));
  // An unknown name yields null rather than an exception; callers have to test for it.
  EXPECT_EQ(manager.GetFsm<Owner>("c"), nullptr);
  // An empty name adds no trailing dot to the type's name.
  EXPECT_EQ(Dunmar::Utility::Text::GetFullName<Owner>(""), "fsmtest.Owner");
  EXPECT_EQ(Dunmar::Utility::Text::GetFullName<Owner>("a"), "fsmtest.Owner.a");

  auto all = manager.GetAllFsms();
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0]->Name(), "");
  EXPECT_EQ(all[1]->Name(), "a");
  EXPECT_EQ(all[2]->Name(), "b");
  EXPECT_EQ(all[1]->OwnerType().FullName(), "fsmtest.Owner");
}

TEST_F(FsmTest, ChangingToTheCurrentStateLeavesAndReentersItAndResetsTheTime) {
  auto fsm = Make();
  fsm->Start<Idle>();
  Tick(0.25f);
  Tick(0.25f);
  // The sum of the scaled times: 0.25 + 0.25 = 0.5. Tick's real time defaults to 0.5, so counting
  // that would have given 1.
  EXPECT_FLOAT_EQ(fsm->CurrentStateTime(), 0.5f);
  EXPECT_EQ(game::TypeNameOf(*fsm->CurrentState()), "fsmtest.Idle");

  owner.log.clear();
  Idle* idle = fsm->GetState<Idle>();
  // A change to the current state is not skipped. Both hooks run on the same object and its time
  // starts again at 0, so this serves as a restart.
  idle->ChangeState<Idle>(fsm.get());
  EXPECT_EQ(owner.log, (std::vector<std::string>{"Idle.leave", "Idle.enter"}));
  EXPECT_EQ(fsm->CurrentState(), idle);
  EXPECT_FLOAT_EQ(fsm->CurrentStateTime(), 0);

  owner.log.clear();
  // The form that takes a runtime type runs the same hooks in the same order as the template form.
  idle->ChangeState(fsm.get(), game::TypeOf<Busy>());
  EXPECT_EQ(owner.log, (std::vector<std::string>{"Idle.leave", "Busy.enter"}));
  EXPECT_EQ(game::TypeNameOf(*fsm->CurrentState()), "fsmtest.Busy");
}

TEST_F(FsmTest, CodeAfterChangeStateRunsWithTheNewStateEntered) {
  auto fsm = Make();
  std::string seen;
  fsm->GetState<Idle>()->onEnter = [&](IFsm<Owner>* f) {
    f->GetState<Idle>()->onEnter = nullptr;
    // Runs while Start is still inside Idle's enter hook. Idle's leave and Busy's enter are
    // complete when this returns, so the next line already reads Busy.
    f->GetState<Idle>()->ChangeState<Busy>(f);
    seen = game::TypeNameOf(*f->CurrentState());
  };
  fsm->Start<Idle>();
  EXPECT_EQ(seen, "fsmtest.Busy");
  EXPECT_EQ(owner.log,
            (std::vector<std::string>{"Idle.init", "Busy.init", "Idle.enter", "Idle.leave", "Busy.enter"}));
}

TEST_F(FsmTest, EventsReachOnlyTheCurrentStateAndCombinedHandlersRunInOrder) {
  auto fsm = Make();
  Idle* idle = fsm->GetState<Idle>();
  Busy* busy = fsm->GetState<Busy>();
  std::vector<std::string> calls;
  const std::any* lastData = nullptr;
  int sender = 7;
  // Keyed attaches a number to the handler. The three handlers use 1, 2 and 3, and unsubscribing
  // onBusy from Idle below removes neither of the others.
  auto onIdle =
      Dunmar::Fsm::FsmEventHandler<Owner>::Keyed(1, [&](IFsm<Owner>*, const std::any& s, const std::any& d) {
        // The sender travels in a std::any as an int pointer. The cast has to name exactly that
        // type, or it throws std::bad_any_cast.
        calls.push_back("idle:" + std::to_string(*std::any_cast<int*>(s)));
        lastData = &d;
      });
  auto onIdleAgain = Dunmar::Fsm::FsmEventHandler<Owner>::Keyed(
      2, [&](IFsm<Owner>*, const std::any&, const std::any&) { calls.push_back("idle2"); });
  auto onBusy = Dunmar::Fsm::FsmEventHandler<Owner>::Keyed(
      3, [&](IFsm<Owner>*, const std::any&, const std::any&) { calls.push_back("busy"); });
  idle->SubscribeEvent(5, onIdle);
  idle->SubscribeEvent(5, onIdleAgain);
  idle->SubscribeEvent(5, onIdle);  // twice: runs twice
  busy->SubscribeEvent(5, onBusy);
  fsm->Start<Idle>();

  fsm->FireEvent(&sender, 5, std::string("data"));
  EXPECT_EQ(calls, (std::vector<std::string>{"idle:7", "idle2", "idle:7"}));
  fsm->FireEvent(&sender, 99);  // an id without a handler does nothing
  EXPECT_EQ(calls.size(), 3u);

  calls.clear();
  idle->UnsubscribeEvent(5, onIdle);  // the last occurrence goes
  idle->UnsubscribeEvent(5, onBusy);  // never subscribed here: nothing changes
  idle->UnsubscribeEvent(6, onBusy);  // an id without an entry: nothing
  fsm->FireEvent(&sender, 5);
  // The list was onIdle, onIdleAgain, onIdle. Removing the last match leaves this order; removing
  // the first would have left idle2 in front.
  EXPECT_EQ(calls, (std::vector<std::string>{"idle:7", "idle2"}));

  calls.clear();
  idle->ChangeState<Busy>(fsm.get());
  // The same id now reaches Busy's handler, because subscriptions belong to a state and not to the
  // machine.
  fsm->FireEvent(&sender, 5);
  EXPECT_EQ(calls, std::vector<std::string>{"busy"});
}

TEST_F(FsmTest, AHandlerMayChangeStateAndFireFurtherEvents) {
  auto fsm = Make();
  Idle* idle = fsm->GetState<Idle>();
  Busy* busy = fsm->GetState<Busy>();
  std::vector<std::string> calls;
  idle->SubscribeEvent(1, Dunmar::Fsm::FsmEventHandler<Owner>::Keyed(
                              1, [&](IFsm<Owner>* f, const std::any& s, const std::any&) {
                                calls.push_back("idle");
                                idle->ChangeState<Busy>(f);
                                // The change above is already complete, so event 2 goes to Busy
                                // although Idle's handler is still running. Idle has no handler
                                // for 2, so firing before the change would have done nothing.
                                f->FireEvent(s, 2);
                              }));
  busy->SubscribeEvent(
      2, Dunmar::Fsm::FsmEventHandler<Owner>::Keyed(
             2, [&](IFsm<Owner>*, const std::any&, const std::any&) { calls.push_back("busy"); }));
  fsm->Start<Idle>();
  fsm->FireEvent(nullptr, 1);
  EXPECT_EQ(calls, (std::vector<std::string>{"idle", "busy"}));
  EXPECT_EQ(fsm->CurrentState(), busy);
}

TEST_F(FsmTest, DataSlotsAddReplaceAndRemove) {
  auto fsm = Make();
  EXPECT_FALSE(fsm->HasData("hits"));
  // A missing slot reads as null in both the plain and the typed form.
  EXPECT_EQ(fsm->GetData("hits"), nullptr);
  EXPECT_EQ(fsm->GetData<Variable<int>>("hits"), nullptr);
  fsm->SetData("hits", std::make_shared<Variable<int>>(3));
  EXPECT_TRUE(fsm->HasData("hits"));
  EXPECT_EQ(fsm->GetData<Variable<int>>("hits")->Value(), 3);
  EXPECT_EQ(fsm->GetData("hits")->ToString(), "3");
  // Storing under a used name replaces the slot's value: the next read gives 4, not 3.
  fsm->SetData<Variable<int>>("hits", std::make_shared<Variable<int>>(4));
  EXPECT_EQ(std::any_cast<int>(fsm->GetData("hits")->GetValue()), 4);
  // A slot that holds another type throws instead of returning null, so null keeps the single
  // meaning of an absent slot.
  EXPECT_THROW(fsm->GetData<Variable<float>>("hits"), std::bad_cast);
  EXPECT_TRUE(fsm->RemoveData("hits"));
  EXPECT_FALSE(fsm->RemoveData("hits"));
}

TEST(FsmVariableTest, HoldsItsValueAndTellsItsText) {
  Variable<int> count(5);
  EXPECT_EQ(count.Type().FullName(), "int");
  // The untyped setter needs a std::any that holds exactly the variable's type; nothing is
  // converted, which is why 7.5 is refused below.
  count.SetValue(std::any(7));
  EXPECT_EQ(count.Value(), 7);
  EXPECT_THROW(count.SetValue(std::any(7.5)), std::bad_any_cast);  // a value of another type
  count.Reset();
  // Reset goes to the type's default value, not back to the 5 given at construction.
  EXPECT_EQ(count.Value(), 0);
  EXPECT_EQ(Variable<std::string>("x").ToString(), "x");
  // The text is the short form of the float, not the longer digits that 0.1f shows once widened to
  // double.
  EXPECT_EQ(Variable<float>(0.1f).ToString(), "0.1");
  EXPECT_EQ(Variable<std::shared_ptr<int>>().ToString(), "<Null>");
  EXPECT_EQ(Variable<Owner*>().ToString(), "<Null>");
}

TEST_F(FsmTest, DestroyingShutsTheMachineDownAndUnregistersIt) {
  auto fsm = Make();
  fsm->Start<Busy>();
  fsm->SetData("x", std::make_shared<Variable<int>>(1));
  owner.log.clear();
  EXPECT_FALSE(manager.DestroyFsm<Owner>("unknown"));
  EXPECT_TRUE(manager.DestroyFsm(fsm));
  // Busy was current, so it alone is left, with the shutdown flag set. Then both states are
  // destroyed in build order, Idle too, although it was never entered.
  EXPECT_EQ(owner.log, (std::vector<std::string>{"Busy.leave(shutdown)", "Idle.destroy", "Busy.destroy"}));
  // The test's own pointer keeps the object readable after the manager has dropped it.
  EXPECT_TRUE(fsm->IsDestroyed());
  EXPECT_FALSE(fsm->IsRunning());
  EXPECT_EQ(fsm->FsmStateCount(), 0);
  EXPECT_EQ(fsm->CurrentStateTime(), 0);
  EXPECT_EQ(manager.GetFsm<Owner>("a"), nullptr);
  // Destroying a machine for the second time reports false rather than throwing.
  EXPECT_FALSE(manager.DestroyFsm(fsm));
  // A machine kept by its user after destruction refuses events instead of dangling.
  try {
    fsm->FireEvent(nullptr, 1);
    ADD_FAILURE() << "no exception";
  } catch (const DunmarException& e) {
    // Both sides are C strings here, so EXPECT_EQ would compare addresses instead of text.
    EXPECT_STREQ(e.what(), "Current state is invalid.");
  }
}

TEST_F(FsmTest, AHandlerMayDestroyItsOwnMachine) {
  auto fsm = Make();
  Idle* idle = fsm->GetState<Idle>();
  bool after = false;
  idle->SubscribeEvent(
      2, Dunmar::Fsm::FsmEventHandler<Owner>::Keyed(2, [&](IFsm<Owner>* f, const std::any&, const std::any&) {
        // Destroys the machine from inside its own event call. The next line still reads f, so the
        // object must not be freed before the handler has returned.
        manager.DestroyFsm<Owner>(f);
        after = f->IsDestroyed();  // the machine and its states outlive the call
      }));
  fsm->Start<Idle>();
  // Kept as a raw pointer so that the test does not extend the machine's life; the manager alone
  // has to keep it alive during the call.
  IFsm<Owner>* raw = fsm.get();
  fsm.reset();  // only the manager holds it now
  raw->FireEvent(nullptr, 2);
  EXPECT_TRUE(after);
  // The machine is unregistered at once, although its object is released later.
  EXPECT_EQ(manager.Count(), 0);
  Tick();  // the retired machine is let go here
}

}  // namespace fsmtest
