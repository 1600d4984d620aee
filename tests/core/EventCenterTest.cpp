// The event hub: immediate delivery, one delegate type per event, and its five error texts.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/base/DunmarException.h"
#include "core/messaging/events/EventCenter.h"

namespace eventcentertest {

using game::CallBack;
using game::EventCenter;
using game::EventDefine;

// Exercises the event hub, which keeps one delegate per event and calls it directly from
// Broadcast. The hub's table is static and shared by the whole process, so the fixture clears it
// before and after each test. Listeners are built with keys so that a removal can find them again.
// Misuse raises an exception whose text names the event and, for some errors, the two delegate
// types; the tests compare these texts word for word.
class EventCenterTest : public ::testing::Test {
 protected:
  void SetUp() override { EventCenter::Clear(); }
  void TearDown() override { EventCenter::Clear(); }
  std::vector<std::string> calls;
};

// Runs the call and returns the exception's text, copied before the exception goes away. The
// fallback matches none of the expected texts, so a call that wrongly succeeds shows up in the
// comparison. Other exception types pass through and fail the test.
std::string Raised(const std::function<void()>& call) {
  try {
    call();
  } catch (const Dunmar::DunmarException& e) {
    return e.what();
  }
  return "(nothing raised)";
}

TEST_F(EventCenterTest, ListenersRunAtOnceInRegistrationOrderWithTheirArguments) {
  auto first = CallBack<int, std::string>::Keyed(
      1, [&](int n, std::string s) { calls.push_back("1:" + s + std::to_string(n)); });
  auto second = CallBack<int, std::string>::Keyed(
      2, [&](int n, std::string s) { calls.push_back("2:" + s + std::to_string(n)); });
  EventCenter::AddListener(EventDefine::Win, first);
  EventCenter::AddListener(EventDefine::Win, second);
  // The argument types have to fit the registered delegate type, so the text is passed as a
  // std::string, as in the listeners' signature. Both listeners have run by the time Broadcast
  // returns.
  EventCenter::Broadcast(EventDefine::Win, 3, std::string("x"));
  EXPECT_EQ(calls, (std::vector<std::string>{"1:x3", "2:x3"}));

  int sum = 0;
  EventCenter::AddListener(EventDefine::WaterGenerateOver,
                           CallBack<int, int, int, int, int>::Keyed(
                               3, [&](int a, int b, int c, int d, int e) { sum = a + b + c + d + e; }));
  EventCenter::Broadcast(EventDefine::WaterGenerateOver, 1, 2, 3, 4, 5);
  EXPECT_EQ(sum, 15);
  EventCenter::Broadcast(EventDefine::OutGame);  // nobody registered: nothing
}

TEST_F(EventCenterTest, RemovingTheOnlyListenerForgetsTheEvent) {
  auto listener = CallBack<>::Keyed(1, [&] { calls.push_back("in"); });
  EventCenter::AddListener(EventDefine::InGame, listener);
  // Taking away the last listener drops the whole entry. A second removal is therefore an error
  // about an unknown event, while a broadcast to it is simply ignored.
  EventCenter::RemoveListener(EventDefine::InGame, listener);
  EXPECT_FALSE(EventCenter::HasEntry(EventDefine::InGame));
  EventCenter::Broadcast(EventDefine::InGame);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(Raised([&] { EventCenter::RemoveListener(EventDefine::InGame, listener); }),
            "移除监听错误：没有事件码InGame");
}

TEST_F(EventCenterTest, MisuseRaisesTheHubsOwnTextsAndLeavesTheTableAlone) {
  auto none = CallBack<>::Keyed(1, [&] { calls.push_back("none"); });
  auto one = CallBack<int>::Keyed(2, [&](int) { calls.push_back("one"); });
  EventCenter::AddListener(EventDefine::InGame, none);
  EventCenter::AddListener(EventDefine::OutGame, one);
  // An empty callback still creates an entry. Win is thus known to the hub but holds nothing, a
  // different state from an event that was never added, and it gets its own error on removal.
  EventCenter::AddListener(EventDefine::Win, CallBack<>());  // an entry holding nothing

  // The first listener fixes the event's delegate type: InGame holds CallBack<>, so adding a
  // CallBack<int> is refused.
  EXPECT_EQ(Raised([&] { EventCenter::AddListener(EventDefine::InGame, one); }),
            "尝试为事件InGame添加不同类型的委托，当前事件所对应的委托是game.CallBack<>"
            "，要添加的委托类型为game.CallBack<int>");
  EXPECT_EQ(Raised([&] { EventCenter::RemoveListener(EventDefine::WaterGenerateOver, one); }),
            "移除监听错误：没有事件码WaterGenerateOver");
  EXPECT_EQ(Raised([&] { EventCenter::RemoveListener(EventDefine::Win, none); }),
            "移除监听错误：事件Win没有对应的委托");
  // The types are compared even though the delegate to remove is empty: an empty CallBack<int,
  // int> does not fit an event of CallBack<int>.
  EXPECT_EQ(Raised([&] { EventCenter::RemoveListener(EventDefine::OutGame, CallBack<int, int>()); }),
            "移除监听错误：尝试为事件OutGame移除不同类型的委托，当前委托类型为game.CallBack<int>"
            "，要移除的委托类型为game.CallBack<int, int>");
  EXPECT_EQ(Raised([&] { EventCenter::Broadcast(EventDefine::OutGame, 1, 2); }),
            "广播事件错误：事件OutGame对应委托具有不同的类型");
  // An entry that holds nothing fails like a wrong type, while an event without an entry is passed
  // over in silence. Adding an empty callback therefore turns a harmless broadcast into an error.
  EXPECT_EQ(Raised([&] { EventCenter::Broadcast(EventDefine::Win); }),
            "广播事件错误：事件Win对应委托具有不同的类型");

  // The listeners that were there still are.
  EventCenter::Broadcast(EventDefine::InGame);
  // One int fits the registered type again, so the failed calls above neither removed nor replaced
  // the listener.
  EventCenter::Broadcast(EventDefine::OutGame, 1);
  EXPECT_EQ(calls, (std::vector<std::string>{"none", "one"}));
}

}  // namespace eventcentertest
