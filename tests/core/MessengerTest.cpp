// The typed message bus: queued and immediate delivery, listener bookkeeping, clean-up and its driver.
#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "core/log/StringLoggingExtensions.h"
#include "core/messaging/Lua2csMessenger.h"
#include "core/messaging/Messenger.h"
#include "core/messaging/MessengerHelper.h"
#include "engine/Element.h"
#include "engine/World.h"
#include "support/TestSupport.h"

namespace messengertest {

using game::Callback;
using game::MessageId;
using game::Messenger;

// A board-like listener: records what reaches it as "<tag>:<a>,<b>".
class Board : public eng::Behaviour {
 public:
  std::string tag = "?";
  std::vector<std::string>* out = nullptr;
  // Runs after the pair has been recorded, so a test can look at the state of the world at the
  // moment of delivery.
  std::function<void(int, int)> also;

  void OnPair(int a, int b) {
    if (out) out->push_back(tag + ":" + std::to_string(a) + "," + std::to_string(b));
    if (also) also(a, b);
  }
  void OnOne(int a) {
    if (out) out->push_back(tag + ":" + std::to_string(a));
  }
};

// Broadcasts from its per-frame step, as the stations do from the manager's tick.
class Station : public eng::Behaviour {
 public:
  // Works as a one-shot switch: OnFrame clears it before broadcasting, so setting it once sends
  // one message.
  bool send = false;
  void OnFrame() override {
    if (!send) return;
    send = false;
    // The cast is needed because argument types must match the listeners' signature exactly. A
    // wider integer would not fit a listener for two ints and the message would be dropped.
    Messenger::Broadcast(MessageId::AddTrayIndex, 1, static_cast<int>(eng::Time::frameCount()));
  }
};

class MessengerTest : public ::testing::Test {
 protected:
  // The bus is static and outlives each test, so listeners and queued messages are dropped on both
  // sides. The reset in TearDown also comes before the fixture's world and boards are destroyed.
  void SetUp() override { Messenger::Reset(); }
  void TearDown() override { Messenger::Reset(); }

  Board* MakeBoard(const std::string& tag) {
    auto* b = eng::CreateElement(tag)->AddComponent<Board>();
    b->tag = tag;
    b->out = &got;
    return b;
  }
  // Pairs an object with its method. Two callbacks built from the same board count as equal, so
  // RemoveListener can be given a new one and need not receive the object that was added.
  static Callback<int, int> Pair(Board* b) { return {b, &Board::OnPair}; }

  std::vector<std::string> got;  // before the world: listeners may still run while it shuts down
  test::TestWorld w;
};

TEST_F(MessengerTest, QueuedBroadcastsArriveInOrderAtTheNextFrame) {
  Board* board = MakeBoard("b");
  Messenger::AddListener(MessageId::AddComalIndex, Pair(board));
  // Broadcast and BroadcastAsync both put the message in the queue, and they share one order. Only
  // BroadcastSync delivers at once.
  Messenger::Broadcast(MessageId::AddComalIndex, 1, 2);
  Messenger::BroadcastAsync(MessageId::AddComalIndex, 1, 3);
  EXPECT_TRUE(got.empty());
  EXPECT_EQ(Messenger::QueuedCount(), 2u);
  w.Step();
  EXPECT_EQ(got, (std::vector<std::string>{"b:1,2", "b:1,3"}));
  EXPECT_EQ(Messenger::QueuedCount(), 0u);
  // After delivery the record of the message is kept for reuse by later broadcasts of the same id.
  EXPECT_TRUE(Messenger::HasSpareRecord(MessageId::AddComalIndex));
  w.Step();
  EXPECT_EQ(got.size(), 2u);  // delivered once
}

TEST_F(MessengerTest, AMessageQueuedDuringAFrameArrivesAtTheStartOfTheNext) {
  std::vector<uint64_t> arrivals;
  Board* board = MakeBoard("board");
  board->also = [&](int, int sentIn) {
    arrivals.push_back(static_cast<uint64_t>(sentIn));
    // Delivery happens before the frame counter moves on, so one is added to name the frame that
    // is starting. A message sent in frame 5 arrives while the counter still reads 5 and is noted
    // as 6.
    arrivals.push_back(eng::Time::frameCount() + 1);  // the frame about to run
  };
  Messenger::AddListener(MessageId::AddTrayIndex, Pair(board));
  auto* station = eng::CreateElement("station")->AddComponent<Station>();
  w.Step();
  station->send = true;
  w.Step();  // sent in this frame
  EXPECT_TRUE(arrivals.empty());
  w.Step();
  ASSERT_EQ(arrivals.size(), 2u);
  EXPECT_EQ(arrivals[1], arrivals[0] + 1);
}

TEST_F(MessengerTest, AQueuedMessageReachesTheListenersOfItsBroadcast) {
  Board* a = MakeBoard("a");
  Board* b = MakeBoard("b");
  Board* c = MakeBoard("c");
  Messenger::AddListener(MessageId::AddComalIndex, Pair(a));
  Messenger::AddListener(MessageId::AddComalIndex, Pair(b));
  // The listeners are fixed at the moment of the broadcast. Removing a and adding c afterwards
  // changes later broadcasts, not this one, so a is still called and c is not.
  Messenger::Broadcast(MessageId::AddComalIndex, 1, 1);
  Messenger::RemoveListener(MessageId::AddComalIndex, Pair(a));  // still hears the queued one
  Messenger::AddListener(MessageId::AddComalIndex, Pair(c));     // does not
  w.Step();
  EXPECT_EQ(got, (std::vector<std::string>{"a:1,1", "b:1,1"}));
}

TEST_F(MessengerTest, RemovingTheLastListenerCancelsTheQueuedMessages) {
  Board* a = MakeBoard("a");
  Messenger::AddListener(MessageId::FindFoodSucceed, Callback<int>(a, &Board::OnOne));
  Messenger::AddListener(MessageId::AddComalIndex, Pair(a));
  Messenger::Broadcast(MessageId::FindFoodSucceed, 4);
  Messenger::Broadcast(MessageId::AddComalIndex, 1, 4);
  // Unlike the removal of one listener among several, removing the last one deletes the entry and
  // its waiting messages. The queue drops from two to one, and adding the same listener again does
  // not bring the message back.
  Messenger::RemoveListener(MessageId::FindFoodSucceed, Callback<int>(a, &Board::OnOne));
  EXPECT_FALSE(Messenger::HasEntry(MessageId::FindFoodSucceed));
  EXPECT_EQ(Messenger::QueuedCount(), 1u);
  Messenger::AddListener(MessageId::FindFoodSucceed,
                         Callback<int>(a, &Board::OnOne));  // too late to revive it
  w.Step();
  EXPECT_EQ(got, std::vector<std::string>{"a:1,4"});
}

TEST_F(MessengerTest, AListenerWhoseObjectWasDestroyedIsSkipped) {
  Board* gone = MakeBoard("gone");
  Board* kept = MakeBoard("kept");
  Messenger::AddListener(MessageId::AddComalIndex, Pair(gone));
  Messenger::AddListener(MessageId::AddComalIndex, Pair(kept));
  Messenger::Broadcast(MessageId::AddComalIndex, 2, 2);
  // The board is destroyed while its message is still waiting. Delivery has to notice this and go
  // on to the next listener instead of calling into a dead object.
  eng::DestroyImmediate(&gone->element());
  w.Step();
  EXPECT_EQ(got, std::vector<std::string>{"kept:2,2"});
}

TEST_F(MessengerTest, ListenersOfAnotherSignatureAreRefused) {
  Board* a = MakeBoard("a");
  Messenger::AddListener(MessageId::AddComalIndex, Pair(a));
  // An empty callback creates an entry without a listener. Removing from it takes a different path
  // from a signature mismatch and gives the third message below.
  Messenger::AddListener(MessageId::OrderPanelEmpty, Callback<int>());  // an entry holding none
  struct Case {
    const char* what;
    std::function<void()> call;
    std::string message;
  };
  const Case cases[] = {
      {"add", [&] { Messenger::AddListener(MessageId::AddComalIndex, Callback<int>(a, &Board::OnOne)); },
       "Attempting to add listener with inconsistent signature for event type 6. Current listeners have type "
       "game.Callback<int, int> and listener being added has type game.Callback<int>"},
      {"remove",
       [&] { Messenger::RemoveListener(MessageId::AddComalIndex, Callback<int>(a, &Board::OnOne)); },
       "Attempting to remove listener with inconsistent signature for event type 6. Current listeners have "
       "type "
       "game.Callback<int, int> and listener being removed has type game.Callback<int>"},
      {"remove from none",
       [&] { Messenger::RemoveListener(MessageId::OrderPanelEmpty, Callback<int>(a, &Board::OnOne)); },
       "Attempting to remove listener with for event type \"22\" but current listener is null."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      c.call();
      // Reached when the call returns normally, so a refusal that goes missing is reported instead
      // of passing silently.
      ADD_FAILURE() << "no exception";
    } catch (const Messenger::ListenerException& e) {
      EXPECT_EQ(e.what(), c.message);
    }
  }
  Messenger::RemoveListener(MessageId::Message_GameOver, Callback<>());  // an id never used: nothing
  EXPECT_FALSE(Messenger::HasEntry(MessageId::Message_GameOver));
  // The refused calls must not have disturbed the entry: the original listener still receives the
  // pair, and at once, without a step.
  Messenger::BroadcastSync(MessageId::AddComalIndex, 5, 5);  // the first listener is still there
  EXPECT_EQ(got, std::vector<std::string>{"a:5,5"});
  EXPECT_STREQ(Messenger::CreateBroadcastSignatureException(MessageId::Message_GameOver).what(),
               "Broadcasting message \"24\" but listeners have a different signature than the broadcaster.");
}

TEST_F(MessengerTest, ABroadcastWhoseArgumentsDoNotFitTheListenersDoesNothing) {
  Board* a = MakeBoard("a");
  Messenger::AddListener(MessageId::AddComalIndex, Pair(a));
  // Too few arguments, a float in place of an int and an id without listeners are all dropped
  // without an exception. Nothing is converted, and nothing enters the queue.
  Messenger::Broadcast(MessageId::AddComalIndex, 1);
  Messenger::BroadcastSync(MessageId::AddComalIndex, 1);
  Messenger::Broadcast(MessageId::AddComalIndex, 1, 2.0f);
  Messenger::Broadcast(MessageId::RemoveComalIndex, 1, 2);  // nobody listens
  EXPECT_EQ(Messenger::QueuedCount(), 0u);
  w.Step();
  EXPECT_TRUE(got.empty());
}

TEST_F(MessengerTest, ImmediateBroadcastsNestInsideADeliveryAndQueuedOnesWaitForTheNextPass) {
  std::vector<std::string> order;
  auto first = Callback<int>::Keyed(1, [&](int v) {
    order.push_back("first:" + std::to_string(v));
    // The immediate broadcast runs to its end inside this call, so both listeners see 2 before the
    // second one sees 1. The guard on v keeps the nested delivery from broadcasting again without
    // end.
    if (v == 1) Messenger::BroadcastSync(MessageId::RefreshComalIndexList, 2);
    // A message queued during a delivery is left for the next pass. The first step therefore gives
    // four entries, and the second step adds "first:3" and "second:3" to make six.
    if (v == 1) Messenger::Broadcast(MessageId::RefreshComalIndexList, 3);
  });
  auto second = Callback<int>::Keyed(2, [&](int v) { order.push_back("second:" + std::to_string(v)); });
  Messenger::AddListener(MessageId::RefreshComalIndexList, first);
  Messenger::AddListener(MessageId::RefreshComalIndexList, second);
  Messenger::Broadcast(MessageId::RefreshComalIndexList, 1);
  w.Step();
  EXPECT_EQ(order, (std::vector<std::string>{"first:1", "first:2", "second:2", "second:1"}));
  w.Step();
  EXPECT_EQ(order.back(), "second:3");
  EXPECT_EQ(order.size(), 6u);
}

TEST_F(MessengerTest, CleanupForgetsAllButThePermanentIds) {
  Board* a = MakeBoard("a");
  // The mark protects the listener and also its waiting message: after the clean-up the 1 still
  // arrives, while the 2 is gone together with its entry.
  Messenger::MarkAsPermanent(MessageId::SendMainGoalType);
  Messenger::AddListener(MessageId::SendMainGoalType, Callback<int>(a, &Board::OnOne));
  Messenger::AddListener(MessageId::FindFoodSucceed, Callback<int>(a, &Board::OnOne));
  Messenger::Broadcast(MessageId::SendMainGoalType, 1);
  Messenger::Broadcast(MessageId::FindFoodSucceed, 2);
  Messenger::Helper()->CleanMessenger();
  EXPECT_TRUE(Messenger::HasEntry(MessageId::SendMainGoalType));
  EXPECT_FALSE(Messenger::HasEntry(MessageId::FindFoodSucceed));
  w.Step();
  EXPECT_EQ(got, std::vector<std::string>{"a:1"});
  // With its entry gone the id has no listeners, so this broadcast is dropped and the count stays
  // at one.
  Messenger::Broadcast(MessageId::FindFoodSucceed, 3);
  w.Step();
  EXPECT_EQ(got.size(), 1u);
}

TEST_F(MessengerTest, OnePersistentDriverDeliversOncePerFrameAcrossSceneLoads) {
  w->RegisterScene("Lobby", {{"format", 1}, {"roots", nlohmann::json::array()}});
  Board* a = MakeBoard("a");
  // The board has to survive the scene change below, because it is registered again afterwards.
  KeepAcrossScenes(&a->element());
  Messenger::AddListener(MessageId::Click_Finished_Food, Callback<int>(a, &Board::OnOne));
  // A helper placed in a scene is a clean-up handle, not a second driver.
  auto* placed = eng::CreateElement("SceneHelper")->AddComponent<game::MessengerHelper>();
  Messenger::Broadcast(MessageId::Click_Finished_Food, 1);
  game::MessengerHelper* driver = Messenger::Helper();
  ASSERT_NE(driver, nullptr);
  // The bus uses a driver of its own, kept in the persistent scene, and does not adopt the helper
  // found in the current scene. Otherwise delivery would stop when that scene is unloaded.
  EXPECT_NE(driver, placed);
  EXPECT_EQ(driver->element().name(), "[MessengerHelper]");
  EXPECT_EQ(driver->element().scene(), &w->persistentScene());
  w.Step();
  EXPECT_EQ(got, std::vector<std::string>{"a:1"});
  // A listener that queues again is heard once per frame: a second driver would deliver twice.
  int deliveries = 0;
  // The listener queues its own message again with each delivery, so the count equals the number
  // of passes: three steps with one driver give three, and two drivers would give six.
  Messenger::AddListener(MessageId::Inform_OrderGenerator_GoOn, Callback<>::Keyed(5, [&] {
                           ++deliveries;
                           Messenger::Broadcast(MessageId::Inform_OrderGenerator_GoOn);
                         }));
  Messenger::Broadcast(MessageId::Inform_OrderGenerator_GoOn);
  w.Step(3);
  EXPECT_EQ(deliveries, 3);

  // The board survives the change but its registration does not, so it must be added again before
  // it hears the next message.
  ASSERT_TRUE(w->LoadSceneImmediate("Lobby"));  // the placed helper goes with its scene and cleans up
  EXPECT_FALSE(Messenger::HasEntry(MessageId::Click_Finished_Food));
  Messenger::AddListener(MessageId::Click_Finished_Food, Callback<int>(a, &Board::OnOne));
  Messenger::Broadcast(MessageId::Click_Finished_Food, 2);
  w.Step();
  EXPECT_EQ(got, (std::vector<std::string>{"a:1", "a:2"}));
  EXPECT_EQ(Messenger::Helper(), driver);
}

TEST_F(MessengerTest, AFailingListenerLeavesTheRestOfThePassForTheNextOne) {
  Board* a = MakeBoard("a");
  // The exception is tied to the value 1, which is the one value this listener is sent.
  auto failing = Callback<int>::Keyed(9, [](int v) {
    if (v == 1) throw std::runtime_error("listener failed");
  });
  Messenger::AddListener(MessageId::FindFoodSucceed, failing);
  Messenger::AddListener(MessageId::Click_Finished_Food, Callback<int>(a, &Board::OnOne));
  Messenger::Broadcast(MessageId::FindFoodSucceed, 1);
  Messenger::Broadcast(MessageId::Click_Finished_Food, 7);
  // Update is called directly to see the exception where it leaves the bus. The failed message has
  // already left the queue and is not tried again, while the one behind it stays, so the count is
  // one.
  EXPECT_THROW(Messenger::Update(), std::runtime_error);
  EXPECT_TRUE(got.empty());
  EXPECT_EQ(Messenger::QueuedCount(), 1u);
  Messenger::Update();
  EXPECT_EQ(got, std::vector<std::string>{"a:7"});
}

TEST_F(MessengerTest, TheScriptFacadeForwardsObjectArguments) {
  auto& lua = game::Lua2csMessenger::Instance();
  std::vector<std::string> calls;
  // The argument travels as std::any, and any_cast needs the exact type. That is why the broadcast
  // below passes a std::string and not a plain literal.
  lua.AddListener1(30, [&](const std::any& p) { calls.push_back("one:" + std::any_cast<std::string>(p)); });
  lua.AddListener1(30, nullptr);  // a missing script callback is wrapped and does nothing
  lua.AddListener2(31, [&](const std::any& p1, const std::any& p2) {
    calls.push_back("two:" + std::to_string(std::any_cast<int>(p1) + std::any_cast<int>(p2)));
  });
  lua.AddListener(32, Callback<>::Keyed(3, [&] { calls.push_back("none"); }));
  lua.Broadcast(30, std::string("x"));
  lua.BroadcastAsync(32);
  EXPECT_TRUE(calls.empty());
  // The immediate call overtakes the two messages queued before it, so "two:5", from 2 + 3, comes
  // first and the others follow in their order with the step.
  lua.BroadcastSync(31, 2, 3);
  EXPECT_EQ(calls, std::vector<std::string>{"two:5"});
  w.Step();
  EXPECT_EQ(calls, (std::vector<std::string>{"two:5", "one:x", "none"}));
  // Id 30 now has listeners that take one std::any, so a callback for an int is refused, just as
  // when both are added directly to the bus.
  EXPECT_THROW(Messenger::AddListener(30u, Callback<int>()),
               Messenger::ListenerException);  // the bus's checks apply
}

TEST(LogColoursTest, ColouredTextCarriesTheColourName) {
  EXPECT_EQ(game::StringLoggingExtensions::Colored("12", game::LogColors::aqua), "<color=aqua>12</color>");
  // Empty text keeps its colour markers and is not shortened to an empty string.
  EXPECT_EQ(game::StringLoggingExtensions::Colored("", game::LogColors::yellow), "<color=yellow></color>");
}

}  // namespace messengertest
