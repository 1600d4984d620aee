// The level's dialog module: game over opens the level-failed dialog, the pause button stops game time
// and covers the level with the pause dialog.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "core/messaging/Messenger.h"
#include "data/player/GlobalData.h"
#include "engine/Element.h"
#include "engine/Paths.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "screens/restaurant/ModWindowDialog.h"
#include "screens/restaurant/ModWindowHall.h"
#include "support/TestSupport.h"
#include "ui/stack/UIBehaviour.h"
#include "ui/stack/UIGroup.h"
#include "ui/stack/UIShowArgs.h"

namespace {

namespace fs = std::filesystem;
using game::MessageId;
using game::Messenger;

// Stands in for a dialog's screen and remembers its show argument.
class DialogProbe : public KelmUI::UIBehaviour {
 public:
  ENG_OBJECT(DialogProbe, KelmUI::UIBehaviour)
  void OnUIShow(const KelmUI::UIArgs& args) override { flag = KelmUI::UIShowArgs::At<bool>(args, 0); }
  // Static because the probe is created from a template and the test holds no pointer to it. An
  // empty value means no probe was shown, which differs from one shown with false. It outlives a
  // test, so SetUp resets it.
  inline static std::optional<bool> flag;
};
ENG_REGISTER(DialogProbe, "Tests.DialogProbe") {}

class ModWindowDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Writes a minimal template, just a named root, with a probe on it when asked. The type string
    // must match the name registered above.
    auto write = [&](const std::string& path, const std::string& name, bool probe) {
      fs::create_directories((dir.path() / path).parent_path());
      nlohmann::json root = {{"name", name}};
      if (probe) root["components"] = {{{"type", "Tests.DialogProbe"}, {"id", 2}}};
      std::ofstream(dir.path() / path) << nlohmann::json{{"format", 1}, {"root", root}}.dump();
    };
    write("UI/AlphaBG.tmpl.json", "AlphaBG", false);
    write("UI/Dialog/LevelFailDialog.tmpl.json", "LevelFailDialog", true);
    write("UI/Dialog/PauseDialog.tmpl.json", "PauseDialog", false);
    // Set before the module is used, so that a path such as "UI/AlphaBG" finds the small template
    // written here and not the shipped one.
    eng::Resources::SetRoot(dir.path());
    eng::Element* e = eng::CreateElement("DialogCanvas", true);
    e->AddComponent<eng::ui::Canvas>();
    mod = e->AddComponent<game::ModWindowDialog>();
    DialogProbe::flag.reset();
  }
  void TearDown() override {
    Messenger::Cleanup();
    // The root is shared by the whole process, and the scene test below needs the shipped
    // resources.
    eng::Resources::SetRoot(eng::Paths::ResourcesDir());
  }
  test::TempDir dir;
  test::TestWorld w;
  game::ModWindowDialog* mod = nullptr;
};

TEST_F(ModWindowDialogTest, GameOverOpensTheLevelFailedDialogOnce) {
  mod->OnInit();
  mod->OnInit();  // a second call must not double the listener
  Messenger::BroadcastSync(MessageId::Message_GameOver);
  // A doubled listener would have opened a second page. The broadcast is synchronous, so no step
  // is needed before looking.
  ASSERT_EQ(mod->Pages().size(), 1u);
  auto top = mod->TopGroup();
  ASSERT_NE(top, nullptr);
  // One page holds both elements: the backdrop at index 0 and the dialog over it at index 1.
  ASSERT_EQ(top->size(), 2u);
  EXPECT_EQ((*top)[0].Instance->name(), "AlphaBG");
  EXPECT_EQ((*top)[1].Instance->name(), "LevelFailDialog");
  EXPECT_EQ(DialogProbe::flag, std::optional<bool>(true));

  // Disabled: the message no longer reaches it.
  KelmUI::UIStack::Back(mod, true);
  mod->element().SetActive(false);
  Messenger::BroadcastSync(MessageId::Message_GameOver);
  // Switched on again before the check, so a message held back while disabled and delivered late
  // would also fail it.
  mod->element().SetActive(true);
  EXPECT_EQ(mod->TopGroup(), nullptr);
}

TEST_F(ModWindowDialogTest, PauseStopsGameTimeAndCoversTheLevel) {
  // Starts from 1, so the 0 read after the click can only come from the pause.
  eng::Time::set_timeScale(1);
  KelmUI::UIMod<>* asModule = mod;
  asModule->Cover({"UI/AlphaBG"}, false);  // the level's page
  mod->OnPauseBtnClick();
  EXPECT_EQ(eng::Time::timeScale(), 0.f);
  // The level's page and the pause page. Had the dialog joined the level's page, the count would
  // still be 1.
  ASSERT_EQ(mod->Pages().size(), 2u);
  EXPECT_EQ((*mod->TopGroup())[1].Instance->name(), "PauseDialog");
  // Time scale is global, so it is put back for whatever runs next.
  eng::Time::set_timeScale(1);
}

// Uses no fixture, so it loads the real scene with the resource root left at its default.
TEST(RestaurantSceneTest, TheShippedLevelSceneHostsBothModules) {
  test::TestWorld w;
  ASSERT_TRUE(w->RegisterBuildScenes());
  ASSERT_TRUE(w->LoadSceneImmediate("Restaurant"));
  EXPECT_EQ(w->activeScene()->buildIndex(), 2);
  ASSERT_NE(game::ModWindowHall::Ins(), nullptr);
  ASSERT_NE(game::ModWindowDialog::Ins(), nullptr);
  // Nothing in this test sets the module, so loading the scene must have done it.
  EXPECT_EQ(game::GlobalData::GetCutUiMod(), game::ModWindowDialog::Ins());
}

}  // namespace
