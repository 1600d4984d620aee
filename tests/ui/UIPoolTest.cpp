// The UI template pool: reuse order, the pooled-behaviour callbacks and instances destroyed from outside.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Element.h"
#include "engine/ReflectionJson.h"
#include "engine/Resources.h"
#include "gameplay/anim/AnimPool.h"
#include "support/TestSupport.h"
#include "ui/pool/IUIPoolBehaviour.h"
#include "ui/pool/UIPool.h"

namespace uipool_test {

// What the pool told the instances, with the instance's state at that moment.
std::vector<std::string> g_calls;

// The pool reaches the component through IUIPoolBehaviour, while the Behaviour base lets it sit on
// an element.
class Probe : public eng::Behaviour, public game::IUIPoolBehaviour {
 public:
  ENG_OBJECT(Probe, eng::Behaviour)
  std::string tag = "p";
  void OnUISpawned() override { Record("spawned"); }
  void OnUIDespawn() override { Record("despawn"); }

 private:
  // Builds entries such as "a:spawned active". The state is read during the callback, so the entry
  // shows whether activation came before or after it.
  void Record(const char* what) {
    g_calls.push_back(tag + ":" + what + (element().activeInHierarchy() ? " active" : " inactive"));
  }
};

// Registering tag as a field is what lets the template JSON give each probe its own letter.
ENG_REGISTER(Probe, "UIPoolTest.Probe") {
  t.Field("tag", &Probe::tag);
}

namespace {

// The probes are appended in order, a then b, and that order is the component order the callback
// test expects.
eng::Template MakeTemplate(const char* name, bool twoProbes = false) {
  nlohmann::json comps = nlohmann::json::array({{{"type", "UIPoolTest.Probe"}, {"fields", {{"tag", "a"}}}}});
  if (twoProbes) comps.push_back({{"type", "UIPoolTest.Probe"}, {"fields", {{"tag", "b"}}}});
  return eng::Template(nlohmann::json{
      {"format", 1},
      {"root", {{"name", name}, {"transform", {{"localPosition", {3, 4, 0}}}}, {"components", comps}}}});
}

class UIPoolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The record is global and would otherwise carry entries over from the test before.
    g_calls.clear();
    poolElement = eng::CreateElement("Pool");
    // Moves the pool off the origin so that local and world placement differ. An instance that
    // kept its world position would get a local x of 3 - 100 = -97 instead of 3.
    poolElement->transform().set_localPosition({100, 0, 0});
    pool = poolElement->AddComponent<game::UIPool>();
  }
  test::TestWorld w;
  eng::Element* poolElement = nullptr;
  game::UIPool* pool = nullptr;
  eng::Template tmpl = MakeTemplate("Dish", true);
};

TEST_F(UIPoolTest, ReusesADespawnedInstanceAndCallsBackInOrder) {
  eng::Element* first = pool->Spawn(&tmpl);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->parent(), poolElement);
  EXPECT_EQ(first->transform().localPosition(), eng::Vec3(3, 4, 0));  // the template's local placement
  EXPECT_TRUE(first->activeInHierarchy());

  // The second argument decides between keeping the instance for reuse (false) and destroying it
  // (true).
  pool->Despawn(first, false);
  EXPECT_FALSE(first->activeSelf());
  EXPECT_EQ(first->parent(), poolElement);

  eng::Element* again = pool->Spawn(&tmpl);
  EXPECT_EQ(again, first);
  EXPECT_TRUE(again->activeInHierarchy());
  // Every pool-aware component of the element, in component order; spawned after activation,
  // despawn while still active.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a:spawned active", "b:spawned active", "a:despawn active",
                                               "b:despawn active", "a:spawned active", "b:spawned active"}));
}

TEST_F(UIPoolTest, ASecondDespawnAndForeignInstancesAreIgnored) {
  eng::Element* e = pool->Spawn(&tmpl);
  pool->Despawn(e, false);
  g_calls.clear();
  test::LogCapture logs;
  pool->Despawn(e, false);  // already back
  eng::Element* stranger = eng::CreateElement("Stranger");
  // The stranger carries a probe too, so a callback sent to it by mistake would be recorded.
  stranger->AddComponent<Probe>();
  pool->Despawn(stranger, false);
  pool->Despawn(nullptr, true);
  EXPECT_TRUE(g_calls.empty());
  EXPECT_TRUE(stranger->activeSelf());
  EXPECT_EQ(stranger->parent(), nullptr);
  EXPECT_TRUE(logs.records().empty());
  // A second entry for the same instance would let two later spawns hand out one element twice.
  EXPECT_EQ(pool->ListOf(&tmpl)->despawned().size(), 1u);
}

// The free list is a queue: b is returned before a, so b comes out first, although a was created
// first.
TEST_F(UIPoolTest, TheInstanceFreedFirstIsHandedOutFirst) {
  eng::Element* a = pool->Spawn(&tmpl);
  eng::Element* b = pool->Spawn(&tmpl);
  ASSERT_NE(a, b);
  pool->Despawn(b, false);
  pool->Despawn(a, false);
  EXPECT_EQ(pool->Spawn(&tmpl), b);
  EXPECT_EQ(pool->Spawn(&tmpl), a);
  EXPECT_NE(pool->Spawn(&tmpl), nullptr);  // none free: a new one
  EXPECT_EQ(pool->ListOf(&tmpl)->spawned().size(), 3u);
}

TEST_F(UIPoolTest, DespawnWithDestroyMakesTheNextSpawnNew) {
  eng::Element* a = pool->Spawn(&tmpl);
  // A Ref turns false when its element is destroyed, which a raw pointer cannot show.
  eng::Ref<eng::Element> ref(a);
  pool->Despawn(a, true);
  w.Step();
  EXPECT_FALSE(ref);
  eng::Element* b = pool->Spawn(&tmpl);
  ASSERT_NE(b, nullptr);
  // Comparing b with a would prove nothing, since a new element may get the old address. The empty
  // free list is checked instead.
  EXPECT_TRUE(pool->ListOf(&tmpl)->despawned().empty());
}

TEST_F(UIPoolTest, AFreeInstanceDestroyedFromOutsideIsSkippedWithAnError) {
  eng::Element* a = pool->Spawn(&tmpl);
  eng::Element* b = pool->Spawn(&tmpl);
  pool->Despawn(a, false);
  pool->Despawn(b, false);
  // The element that was freed first is next in line, so the following Spawn meets the dead entry
  // before it reaches b.
  eng::Destroy(a);
  w.Step();
  test::LogCapture logs;
  EXPECT_EQ(pool->Spawn(&tmpl), b);
  // The message contains the template's name, Dish, so the name given in the fixture and this text
  // belong together.
  EXPECT_TRUE(logs.Contains("生成物体:Dish时出错，回收池中的一个实例为空，你是否手动的销毁了该物体"));
}

TEST_F(UIPoolTest, AHandedOutInstanceDestroyedFromOutsideIsOnlyForgotten) {
  eng::Element* a = pool->Spawn(&tmpl);
  eng::Ref<eng::Element> ref(a);
  eng::Destroy(a);
  g_calls.clear();
  // Destroy takes effect in the next Step, so the element still exists here and the reference is
  // valid. The pool must notice the pending destruction by itself.
  pool->Despawn(ref, false);  // destroy still pending: not touched, not kept for reuse
  w.Step();
  EXPECT_TRUE(g_calls.empty());
  EXPECT_EQ(pool->spawnedCount(), 0u);
  EXPECT_TRUE(pool->ListOf(&tmpl)->despawned().empty());

  eng::Element* b = pool->Spawn(&tmpl);
  eng::Ref<eng::Element> bref(b);
  eng::Destroy(b);
  w.Step();
  test::LogCapture logs;
  // The reference is already empty, so it no longer says which instance is meant. The pool still
  // has to drop the dead entry from its list.
  pool->Despawn(bref, false);  // already gone
  EXPECT_EQ(pool->spawnedCount(), 0u);
  EXPECT_TRUE(pool->ListOf(&tmpl)->spawned().empty());
  EXPECT_TRUE(logs.records().empty());
}

TEST_F(UIPoolTest, CleanForgetsEverythingAndDestroysOnlyWhenAsked) {
  eng::Template other = MakeTemplate("Coin");
  eng::Element* kept = pool->Spawn(&tmpl);
  eng::Element* freed = pool->Spawn(&other);
  pool->Despawn(freed, false);
  g_calls.clear();
  // One instance is handed out and one is free. Neither gets a despawn callback, and the pool
  // drops its list for the template altogether.
  pool->Clean(false);
  EXPECT_TRUE(g_calls.empty());
  EXPECT_EQ(pool->ListOf(&tmpl), nullptr);
  EXPECT_EQ(pool->spawnedCount(), 0u);
  // After Clean the pool treats its former instance like a foreign one and leaves it active.
  pool->Despawn(kept, false);  // no longer known
  EXPECT_TRUE(kept->activeSelf());

  eng::Ref<eng::Element> a(pool->Spawn(&tmpl)), b(pool->Spawn(&other));
  // Leaves one instance free and one handed out, so that Clean(true) is seen to destroy both
  // kinds.
  pool->Despawn(b, false);
  pool->Clean(true);
  w.Step();
  EXPECT_FALSE(a);
  EXPECT_FALSE(b);
  // These two were forgotten by the first Clean, so the destroying one no longer reaches them.
  eng::Ref<eng::Element> keptRef(kept), freedRef(freed);
  EXPECT_TRUE(keptRef);
  EXPECT_TRUE(freedRef);
}

TEST_F(UIPoolTest, ALiveElementServesAsATemplateToo) {
  eng::Element* source = eng::CreateElement("Bubble");
  source->AddComponent<Probe>();
  // The source is inactive, yet its copies must come out active, so Spawn has to activate them
  // itself.
  source->SetActive(false);  // a template placed in the scene, hidden
  g_calls.clear();
  eng::Element* a = pool->Spawn(source);
  ASSERT_NE(a, nullptr);
  EXPECT_NE(a, source);
  EXPECT_TRUE(a->activeInHierarchy());
  EXPECT_EQ(g_calls, std::vector<std::string>{"p:spawned active"});
  pool->Despawn(a, false);
  // Reuse works for an element source as it does for a Template, with the source itself as the
  // key.
  EXPECT_EQ(pool->Spawn(source), a);
}

TEST_F(UIPoolTest, SpawnWithoutATemplateLogsAndGivesNone) {
  test::LogCapture logs;
  // The cast selects the Template overload. A bare nullptr would fit the Element one as well.
  EXPECT_EQ(pool->Spawn(static_cast<const eng::Template*>(nullptr)), nullptr);
  EXPECT_EQ(logs.Count(eng::LogLevel::Error), 1);
}

TEST_F(UIPoolTest, TheTypedPoolsAreUIPoolsFoundByName) {
  const eng::TypeInfo* anim = eng::Registry::ByName("AnimPool");
  ASSERT_NE(anim, nullptr);
  EXPECT_TRUE(anim->IsA(game::UIPool::StaticType()));
  // These two are looked up by their registered names alone, so the test needs no C++ type for
  // them.
  for (const char* name : {"OrderBasePool", "RolesPool"}) {
    const eng::TypeInfo* t = eng::Registry::ByName(name);
    ASSERT_NE(t, nullptr) << name;
    EXPECT_TRUE(t->IsA(game::UIPool::StaticType())) << name;
  }
  auto* typed = eng::CreateElement("Anim")->AddComponent<game::AnimPool>();
  eng::Element* a = typed->Spawn(&tmpl);
  typed->Despawn(a, false);
  EXPECT_EQ(typed->Spawn(&tmpl), a);
}

}  // namespace
}  // namespace uipool_test
