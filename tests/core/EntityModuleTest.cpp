// The entity module: groups by kind with their own scene objects, the first-tick passes, the update
// pass and the shutdown.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/fsm/entity/Entity.h"
#include "core/fsm/entity/EntityModule.h"
#include "engine/Element.h"
#include "support/TestSupport.h"

namespace entitytest {

using Dunmar::EntityGroupType;
using Dunmar::EntityModule;

// Drives the entity module with entities that write each callback into one shared list, so a test
// can compare the exact order of calls. The fixture points this global at its own log for the
// length of a test. Most tests call the module's OnUpdate by hand. The last one lets a component
// in the frame loop start the module's routine and tick it once that has finished.
std::vector<std::string>* g_log = nullptr;

class Walker : public Dunmar::Entity {
 public:
  std::string tag = "?";
  void OnInit() override { g_log->push_back(tag + ".init"); }
  void OnShow() override { g_log->push_back(tag + ".show"); }
  void OnHide() override { g_log->push_back(tag + ".hide"); }
  void OnUpdate(float e, float) override {
    // The time is logged in tenths, so 0.1 reads update1 and 0.2 reads update2; this shows that
    // the module passes its argument on.
    g_log->push_back(tag + ".update" + std::to_string(static_cast<int>(e * 10)));
  }
};

// An entity that is no component.
struct Marker : Dunmar::IEntity {
  explicit Marker(std::string t) : tag(std::move(t)) {}
  std::string tag;
  void OnInit() override { g_log->push_back(tag + ".init"); }
  void OnShow() override { g_log->push_back(tag + ".show"); }
  void OnHide() override { g_log->push_back(tag + ".hide"); }
  void OnUpdate(float, float) override { g_log->push_back(tag + ".update"); }
};

// Hosts a module the way the boot component hosts the state-machine manager.
class Host : public eng::Behaviour {
 public:
  // Borrowed from the fixture, which owns the module; it has to be set before the first frame
  // runs.
  EntityModule* module = nullptr;
  bool ready = false;
  void OnFirstRun() override { StartRoutine(Init()); }
  void OnFrame() override {
    if (ready) module->OnUpdate(eng::Time::delta(), eng::Time::unscaledDelta());
  }
  // The wait may span frames, and OnFrame goes on running meanwhile. The flag is raised only after
  // it, which keeps OnUpdate away from a module that is half initialised.
  eng::Routine Init() {
    co_await module->OnInit();
    ready = true;
  }
};

class EntityModuleTest : public ::testing::Test {
 protected:
  void SetUp() override { g_log = &log; }
  void TearDown() override { g_log = nullptr; }
  Walker* MakeWalker(const std::string& tag, eng::Vec3 at = {0, 0, 0}) {
    eng::Element* e = eng::CreateElement(tag);
    // Placed before the entity joins a group, so a test can tell whether the change of parent
    // moved it.
    e->transform().set_position(at);
    auto* walker = e->AddComponent<Walker>();
    walker->tag = tag;
    return walker;
  }

  // Members are destroyed in reverse order: the module goes while the world and its objects still
  // exist, and the log outlives both.
  std::vector<std::string> log;
  test::TestWorld w;
  EntityModule module;
};

TEST_F(EntityModuleTest, TheFirstTickInitialisesThenShowsEveryEntityBeforeAnyUpdate) {
  Walker* p1 = MakeWalker("p1");
  Walker* m1 = MakeWalker("m1");
  Walker* p2 = MakeWalker("p2");
  Marker box{"box"};
  module.AddEntity(EntityGroupType::Player, p1);
  module.AddEntity(EntityGroupType::Monster, m1);
  module.AddEntity(EntityGroupType::Player, p2);
  module.AddEntity(EntityGroupType::Box, &box);
  // Each pass finishes for all entities before the next begins. Within a pass the groups come in
  // the order of their first entity, so p2, added after m1, still runs before it as part of the
  // Player group.
  module.OnUpdate(0.1f, 0.1f);
  EXPECT_EQ(log, (std::vector<std::string>{"p1.init", "p2.init", "m1.init", "box.init", "p1.show", "p2.show",
                                           "m1.show", "box.show", "p1.update1", "p2.update1", "m1.update1",
                                           "box.update"}));
  EXPECT_TRUE(module.initEntites());
  log.clear();
  // The second tick logs updates alone: the init and show passes belong to the first tick.
  module.OnUpdate(0.2f, 0.2f);
  EXPECT_EQ(log, (std::vector<std::string>{"p1.update2", "p2.update2", "m1.update2", "box.update"}));
}

TEST_F(EntityModuleTest, GroupsAppearWithTheirFirstEntityAndHoldItsObject) {
  EXPECT_EQ(module.GetEntityGroup(EntityGroupType::Player), nullptr);
  // The counter is static and other tests advance it too, so the test compares it with its earlier
  // value and not with a fixed number.
  int before = EntityModule::entityIndex();
  Walker* p = MakeWalker("hero", {3, 4, 5});
  int id = module.AddEntity(EntityGroupType::Player, p);
  Dunmar::EntityGroup* group = module.GetEntityGroup(EntityGroupType::Player);
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->element().name(), "Player");
  EXPECT_EQ(group->groupName, "Player");
  EXPECT_EQ(group->groupId, EntityGroupType::Player);
  // Joining a group hangs the entity's element under the group's own, so moving or destroying the
  // group's element affects its entities.
  EXPECT_EQ(p->element().parent(), &group->element());
  EXPECT_EQ(p->transform().position(), (eng::Vec3{3, 4, 5}));  // kept its place in the world
  EXPECT_EQ(module.GetEntity(id), p);
  EXPECT_EQ(module.GetEntity(id + 1000), nullptr);
  // Asking for a kind that was never added returns null and creates no group; callers have to
  // check.
  EXPECT_EQ(module.GetEntityGroup(EntityGroupType::Monster), nullptr);
  EXPECT_EQ(EntityModule::entityIndex(), before + 1);
}

TEST_F(EntityModuleTest, LaterEntitiesAreOnlyUpdatedAndDestroyedOnesAreSkipped) {
  Walker* first = MakeWalker("first");
  Walker* gone = MakeWalker("gone");
  module.AddEntity(EntityGroupType::Effect, first);
  module.AddEntity(EntityGroupType::Effect, gone);
  module.OnUpdate(0.1f, 0.1f);
  log.clear();
  // Added after the first tick, so it gets neither init nor show. An entity that needs setting up
  // has to be added before that tick.
  module.AddEntity(EntityGroupType::Effect, MakeWalker("late"));
  // The module still holds its entry for this entity, so the update pass has to notice that the
  // object is dead before calling it.
  eng::DestroyImmediate(&gone->element());
  module.OnUpdate(0.1f, 0.1f);
  EXPECT_EQ(log, (std::vector<std::string>{"first.update1", "late.update1"}));
}

TEST_F(EntityModuleTest, AMissingEntityIsRefusedWithAnError) {
  test::LogCapture capture(eng::LogLevel::Error);
  // An id of 0 means refused; nothing is stored, as the tick below shows.
  EXPECT_EQ(module.AddEntity(EntityGroupType::Skill, nullptr), 0);
  EXPECT_EQ(capture.Count(eng::LogLevel::Error), 1);
  module.OnUpdate(0.1f, 0.1f);  // nothing to call, nothing to crash on
  EXPECT_TRUE(log.empty());
}

TEST_F(EntityModuleTest, ShutdownHidesEverythingDestroysTheEntityObjectsAndKeepsTheGroupObjects) {
  Walker* p = MakeWalker("p");
  Marker mark{"mark"};
  module.AddEntity(EntityGroupType::Player, p);
  module.AddEntity(EntityGroupType::Scene, &mark);
  // These references turn false when their element is destroyed, so both can be tested after the
  // shutdown. The group is fetched now because the lookup returns null afterwards.
  eng::Ref<eng::Element> playerGroup = &module.GetEntityGroup(EntityGroupType::Player)->element();
  eng::Ref<eng::Element> entityObject = &p->element();
  module.OnUpdate(0.1f, 0.1f);
  log.clear();
  module.Shutdown();
  // Marker is hidden like the others although it has no scene object that could be destroyed.
  EXPECT_EQ(log, (std::vector<std::string>{"p.hide", "mark.hide"}));
  EXPECT_EQ(module.GetEntityGroup(EntityGroupType::Player), nullptr);
  EXPECT_EQ(module.GetEntityGroup(EntityGroupType::Scene), nullptr);
  // A frame is run before looking, so destruction that waits for the end of a frame counts as
  // well.
  w.Step();
  EXPECT_FALSE(entityObject);
  EXPECT_TRUE(playerGroup);
  // Shutdown does not reset the flag for the first-tick passes.
  EXPECT_TRUE(module.initEntites());
}

TEST_F(EntityModuleTest, AHostedModuleTicksFromTheFrameAfterItsInitialisation) {
  auto* host = eng::CreateElement("Host")->AddComponent<Host>();
  host->module = &module;
  module.AddEntity(EntityGroupType::Default, MakeWalker("w"));
  w.Step();  // starts the initialisation
  EXPECT_TRUE(log.empty());
  // At most three frames are tried, so an initialisation that never ends fails the next check
  // instead of hanging the test.
  for (int i = 0; i < 3 && !host->ready; ++i) w.Step();
  ASSERT_TRUE(host->ready);
  w.Step();
  EXPECT_EQ(log.front(), "w.init");
  // Init, show and update of one entity make three entries, which proves exactly one tick: none
  // happened in the frame that raised the flag.
  EXPECT_EQ(log.size(), 3u);
}

}  // namespace entitytest
