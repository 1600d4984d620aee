// The general pools: the placement pool with its IPoolObject messages, and the pool keyed by resource
// name.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/pool/hollin/IPoolObject.h"
#include "core/pool/hollin/Pool.h"
#include "core/pool/hollin/PoolOf.h"
#include "core/pool/pask/ObjectPool.h"
#include "core/pool/pask/ObjectPoolManager.h"
#include "engine/Element.h"
#include "engine/Resources.h"
#include "support/TestSupport.h"

namespace pool_test {

// Log shared by the probes of a test. SetUp clears it, since it outlives the fixture.
std::vector<std::string> g_calls;

// Records whether the element was already switched on or off when the message arrived, so a test
// can check the order of activation and message as well as the message itself.
class PoolProbe : public eng::Behaviour, public HollinUtility::IPoolObject {
 public:
  ENG_OBJECT(PoolProbe, eng::Behaviour)
  void OnPoolSpawn() override {
    g_calls.push_back(element().activeSelf() ? "spawn active" : "spawn inactive");
  }
  void OnPoolDespawn() override {
    g_calls.push_back(element().activeSelf() ? "despawn active" : "despawn inactive");
  }
};

// The registered name must match the "type" that MakeTemplate writes, because the template refers
// to the component by that text.
ENG_REGISTER(PoolProbe, "PoolTest.PoolProbe") {}

// Passing itself to PoolOf gives this pool its own Ins(), separate from the plain Pool used by the
// fixture.
struct FxPool : HollinUtility::PoolOf<FxPool> {};

namespace {

using HollinUtility::Pool;

// Builds the smallest template the tests need: one root element with the given name and one
// PoolProbe on it.
eng::Template MakeTemplate(const char* name) {
  return eng::Template(nlohmann::json{
      {"format", 1}, {"root", {{"name", name}, {"components", {{{"type", "PoolTest.PoolProbe"}}}}}}});
}

class HollinPoolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_calls.clear();
    poolElement = eng::CreateElement("Pool");
    pool = poolElement->AddComponent<Pool>();
  }
  // Declared first, so the world is built before the other members and destroyed after them. The
  // raw pointers below are filled in by SetUp, once the world exists.
  test::TestWorld w;
  eng::Element* poolElement = nullptr;
  Pool* pool = nullptr;
  eng::Template tmpl = MakeTemplate("Spark");
};

TEST_F(HollinPoolTest, SpawnAfterDespawnHandsBackTheSameInstanceAtTheNewPlacement) {
  eng::Element* a = pool->Spawn(&tmpl, {1, 2, 0});
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->parent(), poolElement);
  EXPECT_EQ(a->transform().position(), eng::Vec3(1, 2, 0));
  // This second instance stays out for the rest of the test, so the one despawned next is the sole
  // candidate for reuse.
  EXPECT_NE(pool->Spawn(&tmpl), a);  // a second one while the first is out

  pool->Despawn(a);
  EXPECT_FALSE(a->activeSelf());
  const eng::Quat turn = eng::QuatFromEuler({0, 0, 90});
  EXPECT_EQ(pool->Spawn(&tmpl, {5, 6, 0}, turn), a);
  EXPECT_TRUE(a->activeSelf());
  EXPECT_NEAR(glm::distance(a->transform().position(), eng::Vec3(5, 6, 0)), 0, 1e-5);
  // A quaternion and its negative describe the same rotation, so the dot product may be 1 or -1.
  // The absolute value accepts both.
  EXPECT_NEAR(std::abs(glm::dot(a->transform().rotation(), turn)), 1, 1e-5);
  EXPECT_TRUE(g_calls.empty());  // pool messages are off by default
}

TEST_F(HollinPoolTest, DespawnAllParksEveryInstanceAndTheNextSpawnsReuseThem) {
  // A set drops duplicates, so handing out one instance twice would leave fewer than three entries
  // here. It also lets the second round be compared without assuming an order of reuse.
  std::set<eng::Element*> out;
  for (int i = 0; i < 3; ++i) out.insert(pool->Spawn(&tmpl));
  pool->DespawnAll(&tmpl);
  for (eng::Element* e : out) EXPECT_FALSE(e->activeSelf());
  EXPECT_EQ(pool->ListOf(&tmpl)->Despawned().size(), 3u);
  std::set<eng::Element*> again;
  for (int i = 0; i < 3; ++i) again.insert(pool->Spawn(&tmpl));
  EXPECT_EQ(again, out);
}

TEST_F(HollinPoolTest, PoolMessagesWhenAskedAndParentingFlags) {
  pool->_sendPoolMsg = true;
  // With both flags off, the instance stays without a parent while it is out and after it is
  // returned.
  pool->_asParentWhenSpawn = false;
  pool->_asParentAfterDespawn = false;
  eng::Element* a = pool->Spawn(&tmpl);
  EXPECT_EQ(a->parent(), nullptr);
  pool->Despawn(a);
  EXPECT_EQ(a->parent(), nullptr);
  // The spawn message comes after activation and the despawn message after deactivation, so a
  // handler sees the new state of its element in both cases.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"spawn active", "despawn inactive"}));
}

TEST_F(HollinPoolTest, MisuseIsReported) {
  try {
    pool->Despawn(nullptr);
    FAIL() << "no error for a null instance";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "ins回收实例不能为空");
  }
  // This template was not spawned from the pool, so the pool has no list for it and DespawnAll
  // reports the argument instead of doing nothing.
  eng::Template never = MakeTemplate("Never");
  EXPECT_THROW(pool->DespawnAll(&never), std::invalid_argument);

  // An instance the pool did not hand out is logged and destroyed.
  eng::Ref<eng::Element> stranger(eng::CreateElement("Stranger"));
  test::LogCapture logs;
  pool->Despawn(stranger);
  EXPECT_TRUE(logs.Contains("没有找到回收实例对应的列表,将会直接销毁该物体"));
  // The step lets the destruction take effect. After it the Ref reads as false, where a raw
  // pointer could no longer be used.
  w.Step();
  EXPECT_FALSE(stranger);
}

TEST_F(HollinPoolTest, InstancesDestroyedFromOutside) {
  eng::Element* a = pool->Spawn(&tmpl);
  eng::Element* b = pool->Spawn(&tmpl);
  // The raw pointer b must not be used once its element is destroyed, so the final check goes
  // through this Ref.
  eng::Ref<eng::Element> bRef(b);
  pool->Despawn(a);
  eng::Destroy(a);  // a waiting one
  eng::Destroy(b);  // a handed-out one
  w.Step();
  test::LogCapture logs;
  // At this point the pool still lists a as waiting and b as handed out, though both are gone.
  // Emptying the handed-out list must not log an error, while the dead waiting entry is noticed by
  // the next Spawn.
  pool->DespawnAll(&tmpl);  // forgets b without touching it
  EXPECT_EQ(logs.Count(eng::LogLevel::Error), 0);
  EXPECT_TRUE(pool->ListOf(&tmpl)->Spawned().empty());
  eng::Element* c = pool->Spawn(&tmpl);  // skips a with an error, makes a new one
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE(logs.Contains("生成物体:Spark时出错"));
  EXPECT_FALSE(bRef);
}

TEST_F(HollinPoolTest, CleanForgetsAndOptionallyDestroys) {
  eng::Ref<eng::Element> a(pool->Spawn(&tmpl)), b(pool->Spawn(&tmpl));
  pool->Despawn(b);
  // Clean(false) drops the pool's records and leaves both the handed-out and the waiting instance
  // alive. They are strangers to the pool from here on.
  pool->Clean(false);
  EXPECT_EQ(pool->ListOf(&tmpl), nullptr);
  EXPECT_TRUE(a && b);
  eng::Ref<eng::Element> c(pool->Spawn(&tmpl)), d(pool->Spawn(&tmpl));
  pool->Despawn(d);
  // Clean(true) destroys c, which is out, and d, which is waiting. The earlier pair survives
  // because the pool had already forgotten it.
  pool->Clean(true);
  w.Step();
  EXPECT_FALSE(c);
  EXPECT_FALSE(d);
  EXPECT_TRUE(a && b);
}

TEST_F(HollinPoolTest, ATypedPoolIsPublishedUntilAnyOfItsTypeIsDestroyed) {
  EXPECT_EQ(FxPool::Ins(), nullptr);
  FxPool* first = eng::CreateElement("Fx1")->AddComponent<FxPool>();
  FxPool* second = eng::CreateElement("Fx2")->AddComponent<FxPool>();
  // The pool added last takes over as the published one.
  EXPECT_EQ(FxPool::Ins(), second);
  // The pool destroyed here is not the published one, yet Ins() becomes null all the same. The
  // second pool still works for callers that hold a pointer to it.
  eng::Destroy(first);
  w.Step();
  EXPECT_EQ(FxPool::Ins(), nullptr);
  eng::Element* e = second->Spawn(&tmpl);
  EXPECT_EQ(e->parent(), &second->element());
}

// Templates by resource name, from a resource folder of the test's own.
class PaskPoolTest : public ::testing::Test {
 protected:
  // The resource root is shared by the whole process, so the old one is kept for TearDown. The
  // file is placed so that folder "Pool/Fx" and name "Spark" lead to Pool/Fx/Spark.tmpl.json.
  void SetUp() override {
    previousRoot = eng::Resources::Root();
    auto folder = dir.path() / "Pool" / "Fx";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "Spark.tmpl.json")
        << R"({"format":1,"root":{"name":"Spark","transform":{"localPosition":[7,0,0]}}})";
    eng::Resources::SetRoot(dir.path());
  }
  // Runs before the members are destroyed, so the root no longer points into the temporary folder
  // when that folder goes away.
  void TearDown() override { eng::Resources::SetRoot(previousRoot); }
  test::TestWorld w;
  test::TempDir dir;
  std::filesystem::path previousRoot;
};

TEST_F(PaskPoolTest, SpawnsByNameFromTheFolderAndReusesInTheOrderMade) {
  using namespace Game::PaskUtil::PaskPool::Pool;
  ObjectPoolManager manager;
  ObjectPool* pool = manager.CreatePool("Fx", "Pool/Fx");
  ASSERT_NE(pool, nullptr);
  EXPECT_EQ(pool->element().name(), "Fx_Pool");
  EXPECT_EQ(pool->element().parent(), nullptr);

  eng::Element* a = pool->Spawn("Spark");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->parent(), &pool->element());
  EXPECT_EQ(a->transform().position(), eng::Vec3(7, 0, 0));  // the template's own placement
  eng::Element* b = pool->Spawn("Spark");
  EXPECT_NE(a, b);
  ASSERT_NE(pool->Find("Spark"), nullptr);
  EXPECT_EQ(pool->Find("Spark")->Name(), "Spark");

  pool->UnSpawnAll();
  EXPECT_FALSE(a->activeSelf());
  EXPECT_FALSE(b->activeSelf());
  // Reuse follows the order of creation: a was made first and comes back first. The count of 2
  // below proves that neither call made a third instance.
  EXPECT_EQ(pool->Spawn("Spark"), a);
  EXPECT_EQ(pool->Spawn("Spark"), b);
  EXPECT_EQ(pool->Find("Spark")->count(), 2u);

  pool->UnSpawn(b);
  EXPECT_FALSE(b->activeSelf());
  eng::Element* stranger = eng::CreateElement("Stranger");
  pool->UnSpawn(stranger);  // not one of its own: left alone
  EXPECT_TRUE(stranger->activeSelf());
}

TEST_F(PaskPoolTest, ANameWithNoTemplateIsLoggedAndGivesNone) {
  using namespace Game::PaskUtil::PaskPool::Pool;
  // The manager is a temporary that is gone after this statement, and the pool it made goes on
  // working.
  ObjectPool* pool = ObjectPoolManager().CreatePool("Fx", "  ");  // a blank folder means plain names
  test::LogCapture logs;
  EXPECT_EQ(pool->Spawn("Spark"), nullptr);
  EXPECT_TRUE(logs.Contains("\"Spark\""));
  // Setting the folder on the same pool is enough for the next Spawn to succeed, so the earlier
  // failure is not remembered.
  pool->ResourceDir = "Pool/Fx";
  EXPECT_NE(pool->Spawn("Spark"), nullptr);
}

}  // namespace
}  // namespace pool_test
