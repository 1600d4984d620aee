// Comparable multicast delegates: identity, combination, removal, snapshots and destroyed targets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/base/Delegate.h"
#include "engine/Element.h"
#include "support/TestSupport.h"

namespace delegatetest {

using game::Delegate;

// Exercises delegates through small listeners that write what they heard into one shared list. The
// fixture points this global at its own vector before each test and clears it afterwards, so
// listeners work only while a test runs. Expected lists such as a1, p1, a1 therefore show which
// entries ran, in which order and with which argument. Further tests change or destroy things
// between building a delegate and calling it.
std::vector<std::string>* g_calls = nullptr;

class Listener : public eng::Behaviour {
 public:
  std::string tag;
  void Hear(int v) { g_calls->push_back(tag + std::to_string(v)); }
  void Other(int v) { g_calls->push_back(tag + "other" + std::to_string(v)); }
};

// Not an engine object: identity by object and method all the same.
struct Plain {
  std::string tag;
  void Hear(int v) { g_calls->push_back(tag + std::to_string(v)); }
};

class DelegateTest : public ::testing::Test {
 protected:
  void SetUp() override { g_calls = &calls; }
  void TearDown() override { g_calls = nullptr; }
  // Each listener sits on an element of its own, so destroying that element takes away just this
  // one target.
  Listener* Make(const std::string& tag) {
    auto* l = eng::CreateElement(tag)->AddComponent<Listener>();
    l->tag = tag;
    return l;
  }
  std::vector<std::string> calls;
  test::TestWorld w;
};

TEST_F(DelegateTest, EntriesAreEqualByTargetAndMethod) {
  Listener* a = Make("a");
  Listener* b = Make("b");
  Plain p{"p"}, q{"q"};
  // A bare lambda has no target or method to compare. Its identity is made when the delegate is
  // built and travels with copies, so two delegates built from the same lambda text still differ.
  auto lambda = Delegate<int>([](int) {});
  EXPECT_EQ(Delegate<int>(a, &Listener::Hear), Delegate<int>(a, &Listener::Hear));
  EXPECT_FALSE(Delegate<int>(a, &Listener::Hear) == Delegate<int>(b, &Listener::Hear));
  EXPECT_FALSE(Delegate<int>(a, &Listener::Hear) == Delegate<int>(a, &Listener::Other));
  EXPECT_EQ(Delegate<int>(&p, &Plain::Hear), Delegate<int>(&p, &Plain::Hear));
  EXPECT_FALSE(Delegate<int>(&p, &Plain::Hear) == Delegate<int>(&q, &Plain::Hear));
  EXPECT_EQ(lambda, Delegate<int>(lambda));  // a copy
  EXPECT_FALSE(Delegate<int>([](int) {}) == Delegate<int>([](int) {}));
  // The key alone decides equality here: the two lambdas are different objects, yet both carry 7.
  // This lets a caller remove a handler without keeping the delegate it added.
  EXPECT_EQ(Delegate<int>::Keyed(7, [](int) {}), Delegate<int>::Keyed(7, [](int) {}));
  EXPECT_FALSE(Delegate<int>::Keyed(7, [](int) {}) == Delegate<int>::Keyed(8, [](int) {}));
  // A null target yields an empty delegate, not an entry that would fail when called.
  EXPECT_TRUE(Delegate<int>(static_cast<Plain*>(nullptr), &Plain::Hear).empty());
}

TEST_F(DelegateTest, CombineAppendsAndRemoveTakesTheLastOccurrence) {
  Listener* a = Make("a");
  Plain p{"p"};
  Delegate<int> da(a, &Listener::Hear), dp(&p, &Plain::Hear);
  // Duplicates are kept: the list is a, p, a, and a is called twice.
  Delegate<int> d = da + dp + da;
  d(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"a1", "p1", "a1"}));

  calls.clear();
  (d - da)(2);  // the last a goes
  EXPECT_EQ(calls, (std::vector<std::string>{"a2", "p2"}));
  EXPECT_EQ(d - Delegate<int>::Keyed(1, [](int) {}), d);  // never added: unchanged
  // The entries to remove are matched as one run in order: a, p, a without p, a leaves the first
  // a.
  EXPECT_EQ(d - (dp + da), da);                           // a run of entries
  EXPECT_TRUE((da - da).empty());
}

TEST_F(DelegateTest, ACopyKeepsItsInvocationListWhateverHappensToTheOriginal) {
  Listener* a = Make("a");
  Listener* b = Make("b");
  Delegate<int> d(a, &Listener::Hear);
  // The copy holds a. The original then grows to a, b and shrinks to b, while the copy still calls
  // a, so changing a delegate must not touch a list that a copy shares.
  Delegate<int> queued = d;
  d += Delegate<int>(b, &Listener::Hear);
  d -= Delegate<int>(a, &Listener::Hear);
  queued(1);
  d(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b2"}));
}

TEST_F(DelegateTest, AHandlerMayReplaceTheDelegateItIsCalledThrough) {
  Delegate<int> holder;
  holder += Delegate<int>::Keyed(1, [&](int v) {
    calls.push_back("first" + std::to_string(v));
    // The handler empties the delegate in the middle of its own call. The call goes on through the
    // list it started with, so the second handler still runs, and the handlers must stay alive
    // until it ends.
    holder = {};
  });
  holder += Delegate<int>::Keyed(2, [&](int v) { calls.push_back("second" + std::to_string(v)); });
  holder(3);
  EXPECT_EQ(calls, (std::vector<std::string>{"first3", "second3"}));
  EXPECT_TRUE(holder.empty());
}

TEST_F(DelegateTest, ADestroyedTargetIsSkipped) {
  Listener* a = Make("a");
  Listener* b = Make("b");
  // The keyed entry names a as its third argument, which ties it to that object's life although
  // its lambda never uses a. Destroying a therefore silences the first and the third entry, and
  // only b4 is heard.
  Delegate<int> d = Delegate<int>(a, &Listener::Hear) + Delegate<int>(b, &Listener::Hear) +
                    Delegate<int>::Keyed(
                        3, [&](int v) { calls.push_back("owned" + std::to_string(v)); }, a);
  eng::DestroyImmediate(&a->element());
  d(4);
  EXPECT_EQ(calls, std::vector<std::string>{"b4"});
}

}  // namespace delegatetest
