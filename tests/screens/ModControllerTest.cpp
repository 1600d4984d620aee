// The module save loop: load order, the 120 s loop on scaled time, pause and quit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/DataController.h"
#include "engine/Component.h"
#include "engine/Element.h"
#include "screens/common/ModController.h"
#include "support/TestSupport.h"

namespace {

using game::ModController;

// Runs a ModController over a small tree of fake modules that write each load and save into one
// shared journal, so the tests can check order as well as counts. The fixture points this global
// at its own vector before any module is added. Time moves only through world_.Step, counted here
// at 60 steps to the second.
std::vector<std::string>* gJournal = nullptr;

class FakeMod : public eng::Behaviour, public game::IMod {
 public:
  std::string name;
  int saves = 0;
  void Load() override { gJournal->push_back("load " + name); }
  void Save() override {
    ++saves;
    gJournal->push_back("save " + name);
  }
};

class ModControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gJournal = &journal_;
    root_ = eng::CreateElement("ModController");
    a_ = Add(root_, "a");
    eng::Element* child = eng::CreateElement("Child", false, root_);
    b_ = Add(child, "b");
    eng::Element* off = eng::CreateElement("Off", false, root_);
    // Switched off before the controller is added, so of the three modules in the tree mods()
    // lists two and "hidden" never reaches the journal.
    off->SetActive(false);
    Add(off, "hidden");
    ctrl_ = root_->AddComponent<ModController>();
  }
  void TearDown() override {
    // Comes before the pointer is cleared, because loaded modules save on shutdown and Save()
    // writes through gJournal. journal_ is also destroyed before world_, so the shutdown cannot be
    // left to the destructors.
    world_->Shutdown();
    gJournal = nullptr;
  }
  FakeMod* Add(eng::Element* e, const char* name) {
    auto* m = e->AddComponent<FakeMod>();
    m->name = name;
    return m;
  }

  test::TestWorld world_;
  std::vector<std::string> journal_;
  eng::Element* root_ = nullptr;
  FakeMod *a_ = nullptr, *b_ = nullptr;
  ModController* ctrl_ = nullptr;
};

TEST_F(ModControllerTest, LoadsActiveModulesInHierarchyOrderThroughTheSheetsHook) {
  ASSERT_EQ(ctrl_->mods().size(), 2u);
  test::LogCapture log;
  ASSERT_TRUE(game::DataController::LoadAllModHook);
  game::DataController::LoadAllModHook();
  EXPECT_EQ(journal_, (std::vector<std::string>{"load a", "load b"}));
  EXPECT_TRUE(log.Contains("ModLoadFinsh"));
  EXPECT_TRUE(ctrl_->isLoad());
}

TEST_F(ModControllerTest, NothingIsSavedBeforeLoading) {
  world_->SetPaused(true);
  world_->SetPaused(false);
  // 130 s is past the first 120 s mark, so a loop running without a load would show up.
  world_.Step(60 * 130);
  EXPECT_TRUE(journal_.empty());
}

TEST_F(ModControllerTest, SavesEveryModuleEvery120ScaledSeconds) {
  ctrl_->LoadAllMod();
  world_.Step(60 * 119);
  EXPECT_EQ(a_->saves, 0);
  // 119 s + 2 s = 121 s, just past the first save; the 120 s added below reach 241 s, just past
  // the second.
  world_.Step(60 * 2);
  EXPECT_EQ(a_->saves, 1);
  EXPECT_EQ(b_->saves, 1);
  EXPECT_EQ(journal_.back(), "save b");  // same order as loading
  world_.Step(60 * 120);
  EXPECT_EQ(a_->saves, 2);
}

TEST_F(ModControllerTest, TimeScaleZeroHoldsTheLoopButPauseAndQuitStillSave) {
  ctrl_->LoadAllMod();
  world_->set_timeScale(0);
  // At normal scale these 300 s would hold two saves.
  world_.Step(60 * 300);
  EXPECT_EQ(a_->saves, 0);
  world_->SetPaused(true);
  EXPECT_EQ(a_->saves, 1);
  world_->SetPaused(false);  // resuming saves nothing
  EXPECT_EQ(a_->saves, 1);
  world_->set_timeScale(1);
  world_.Step(60 * 121);
  EXPECT_EQ(a_->saves, 2);
  // The journal already holds the loads and earlier saves, so only entries from this index on are
  // compared.
  const size_t before = journal_.size();
  world_->Shutdown();  // quitting saves once more
  EXPECT_EQ(std::vector<std::string>(journal_.begin() + before, journal_.end()),
            (std::vector<std::string>{"save a", "save b"}));
}

}  // namespace
