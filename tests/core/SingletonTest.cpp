// Scene singletons: who is published as Ins across creation, replacement and destruction.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/singleton/Singleton.h"
#include "core/singleton/scripts/Singleton.h"
#include "engine/Element.h"
#include "support/TestSupport.h"

namespace singleton_test {
namespace {

struct Manager : game::Singleton<Manager> {
  // A manager that does more at creation sees itself published already.
  bool publishedAtOwnWork = false;
  void OnCreated() override {
    game::Singleton<Manager>::OnCreated();
    publishedAtOwnWork = Ins() == this;
  }
};

struct Other : game::Singleton<Other> {};

struct Kept : Scripts::Util::Core::Singleton<Kept> {};

class SingletonTest : public ::testing::Test {
 protected:
  Manager* Make(const char* name) { return eng::CreateElement(name)->AddComponent<Manager>(); }
  test::TestWorld w;
};

TEST_F(SingletonTest, InsIsNoneBeforeAnyManagerAndReadingItCreatesNothing) {
  size_t before = w->behaviourCount();
  EXPECT_EQ(Manager::Ins(), nullptr);
  EXPECT_EQ(Other::Ins(), nullptr);
  EXPECT_EQ(w->behaviourCount(), before);
}

TEST_F(SingletonTest, TheLaterManagerReplacesTheEarlierAndTypesDoNotMix) {
  Manager* a = Make("A");
  EXPECT_EQ(Manager::Ins(), a);
  EXPECT_TRUE(a->publishedAtOwnWork);
  Manager* b = Make("B");
  EXPECT_EQ(Manager::Ins(), b);
  EXPECT_EQ(Other::Ins(), nullptr);

  // Destroying the earlier one leaves the later one published.
  eng::Destroy(&a->element());
  w.Step();
  EXPECT_EQ(Manager::Ins(), b);

  // Destroying the published one withdraws it; destruction is deferred to the end of the frame.
  eng::Destroy(b);
  EXPECT_EQ(Manager::Ins(), b);
  w.Step();
  EXPECT_EQ(Manager::Ins(), nullptr);
}

TEST_F(SingletonTest, DestroyingTheLaterLeavesNoneAlthoughTheEarlierStillExists) {
  Manager* a = Make("A");
  Manager* b = Make("B");
  eng::Destroy(&b->element());
  w.Step();
  EXPECT_TRUE(a->alive());
  EXPECT_EQ(Manager::Ins(), nullptr);
  eng::Destroy(&a->element());
  w.Step();
  EXPECT_EQ(Manager::Ins(), nullptr);
}

TEST_F(SingletonTest, AManagerOnAnInactiveElementIsPublishedWhenItIsFirstActive) {
  eng::Element* e = eng::CreateElement("Off");
  e->SetActive(false);
  Manager* m = e->AddComponent<Manager>();
  EXPECT_EQ(Manager::Ins(), nullptr);
  e->SetActive(true);
  EXPECT_EQ(Manager::Ins(), m);
  eng::Destroy(e);
  w.Step();
}

TEST_F(SingletonTest, ASceneLoadWithdrawsTheManagersOfTheOldScene) {
  w->RegisterScene("One", nlohmann::json{{"format", 1}});
  w->RegisterScene("Two", nlohmann::json{{"format", 1}});
  ASSERT_TRUE(w->LoadSceneImmediate("One"));
  Make("InOne");
  ASSERT_NE(Manager::Ins(), nullptr);
  ASSERT_TRUE(w->LoadScene("Two"));
  w.Step();
  EXPECT_EQ(Manager::Ins(), nullptr);
}

TEST_F(SingletonTest, TheOtherBaseKeepsTheFirstAndRemovesLaterOnes) {
  eng::Element* first = eng::CreateElement("First");
  Kept* k1 = first->AddComponent<Kept>();
  eng::Element* second = eng::CreateElement("Second");
  second->AddComponent<Kept>();
  eng::Ref<eng::Element> secondRef(second);
  w.Step();
  EXPECT_FALSE(secondRef);
  EXPECT_EQ(Kept::Instance(), k1);

  // Destroying only the component takes its element with it, and the slot then reads as none.
  eng::Ref<eng::Element> firstRef(first);
  eng::Destroy(k1);
  w.Step();
  EXPECT_FALSE(firstRef);
  EXPECT_EQ(Kept::Instance(), nullptr);
}

}  // namespace
}  // namespace singleton_test
