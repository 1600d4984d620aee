// UI modules: the per-type instance across scene loads, screens loaded by resource path, the backdrops that
// keep pointer input from what lies beneath, and the start screen's sample screens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fstream>

#include "core/localization/Localization.h"
#include "engine/Element.h"
#include "engine/Paths.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/render/Headless.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "screens/lobby/DemoPanel.h"
#include "screens/lobby/LobbyUIMod.h"
#include "support/TestSupport.h"
#include "ui/stack/SingleUiBehaviour.h"
#include "ui/stack/UIMod.h"

namespace uimod_test {

// The class passes itself as the template argument, which gives each module type its own Ins()
// instead of one shared by all.
class TestMod : public KelmUI::UIMod<TestMod> {
 public:
  ENG_OBJECT(TestMod, KelmUI::UIMod<TestMod>)
};
// Scene JSON names the component by this string, so SceneWithModule must use the same one.
ENG_REGISTER(TestMod, "UIModTest.TestMod") {}

// A second module type shows that Ins() is kept per type, and supplies a second, independent stack
// of screens.
class OtherMod : public KelmUI::UIMod<OtherMod> {
 public:
  ENG_OBJECT(OtherMod, KelmUI::UIMod<OtherMod>)
};
ENG_REGISTER(OtherMod, "UIModTest.OtherMod") {}

// A screen, not a module: its Ins() follows showing and closing, as the single-screen test below
// checks.
class OnlyDialog : public KelmUI::SingleUiBehaviour<OnlyDialog> {
 public:
  ENG_OBJECT(OnlyDialog, KelmUI::SingleUiBehaviour<OnlyDialog>)
};
ENG_REGISTER(OnlyDialog, "UIModTest.OnlyDialog") {}

namespace {

// The root element's name is the only difference between the scenes, and the tests read it back to
// tell which scene's module is live.
nlohmann::json SceneWithModule(const std::string& name) {
  return {{"format", 1},
          {"roots",
           {{{"name", name},
             {"rect", {{"sizeDelta", {720, 1560}}}},
             {"components", {{{"type", "Canvas"}}, {{"type", "UIModTest.TestMod"}}}}}}}};
}

TEST(UIModTest, InsIsTheLiveModuleOfItsTypeAcrossASceneLoad) {
  test::TestWorld w;
  EXPECT_EQ(TestMod::Ins(), nullptr);
  w->RegisterScene("Old", SceneWithModule("OldMod"));
  w->RegisterScene("New", SceneWithModule("NewMod"));
  ASSERT_TRUE(w->LoadSceneImmediate("Old"));
  ASSERT_NE(TestMod::Ins(), nullptr);
  EXPECT_EQ(TestMod::Ins()->element().name(), "OldMod");
  EXPECT_EQ(OtherMod::Ins(), nullptr);
  // An open page gives the old module something to take down when its scene is replaced.
  ASSERT_NE(TestMod::Ins()->Cover({"UI/AlphaBG"}, false), nullptr);

  std::string seenAfterLoad;
  // The listener reads Ins() at the moment the load is announced, which the expectations after the
  // Step could not show.
  w->AddSceneLoadedListener(
      [&](eng::Scene&) { seenAfterLoad = TestMod::Ins() ? TestMod::Ins()->element().name() : "none"; });
  // This load happens in the next frame, unlike LoadSceneImmediate above, so the Step is needed
  // before looking at the result.
  ASSERT_TRUE(w->LoadScene("New"));
  w.Step();
  // The old module went first, so its withdrawal did not blank the new one.
  EXPECT_EQ(seenAfterLoad, "NewMod");
  ASSERT_NE(TestMod::Ins(), nullptr);
  EXPECT_EQ(TestMod::Ins()->element().name(), "NewMod");

  // A second module of the type replaces the first; destroying either leaves none.
  TestMod* newer = eng::CreateElement("Newer", true)->AddComponent<TestMod>();
  EXPECT_EQ(TestMod::Ins(), newer);
  // The element of NewMod still exists, but Ins() does not fall back to it.
  eng::DestroyImmediate(&newer->element());
  EXPECT_EQ(TestMod::Ins(), nullptr);
}

class UIModPathsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Element* e = eng::CreateElement("Mod", true);
    e->AddComponent<eng::ui::Canvas>();
    // The module goes on the same element as the canvas, as in the scenes above.
    mod = e->AddComponent<TestMod>();
  }
  test::TestWorld w;
  TestMod* mod = nullptr;
};

// The lookups are compared by pointer: another spelling must give the very same Template, not an
// equal one. Instances are reused per template, so two objects for one path would split the free
// list.
TEST_F(UIModPathsTest, TemplatesAreFoundExactlyThenWithoutRegardToCase) {
  eng::Template* dim = KelmUI::UIMod<>::GetTemplate("UI/AlphaBG");
  ASSERT_NE(dim, nullptr);
  EXPECT_EQ(KelmUI::UIMod<>::GetTemplate("UI/AlphaBg"), dim);
  ASSERT_NE(KelmUI::UIMod<>::GetTemplate("UI/AlphaBGBlock"), nullptr);
  EXPECT_EQ(KelmUI::UIMod<>::GetTemplate("ui/alphabgblock"), KelmUI::UIMod<>::GetTemplate("UI/AlphaBGBlock"));
  EXPECT_EQ(KelmUI::UIMod<>::GetTemplate("UI/NoSuchScreen"), nullptr);
  EXPECT_EQ(KelmUI::UIMod<>::GetTemplate(""), nullptr);

  // The group holds one item per path in the order given, and later items get a higher sorting
  // order. Listing the backdrop first is what puts it under the dialog.
  std::shared_ptr<KelmUI::UIGroup> g =
      mod->Cover({"UI/AlphaBGBlock", "UI/Demo/DemoDialog"}, false, KelmUI::Args("Line ", 1));
  ASSERT_NE(g, nullptr);
  ASSERT_EQ(g->size(), 2u);
  EXPECT_EQ((*g)[0].Instance->name(), "AlphaBGBlock");  // the backdrop first, the dialog above it
  EXPECT_EQ((*g)[1].Instance->name(), "DemoDialog");
  EXPECT_GT((*g)[1].InstanceCanvas->sortingOrder, (*g)[0].InstanceCanvas->sortingOrder);
}

// A file under the folder of the current language wins over the plain one, and a template without
// such a copy falls back to the plain path.
TEST_F(UIModPathsTest, TheCurrentLanguagesCopyOfATemplateComesFirst) {
  using KelmPlugin::Localization::LanguageEnum;
  using KelmPlugin::Localization::Localization;
  test::TempDir dir;
  // Creates missing folders and writes a minimal template. Its root name shows afterwards which
  // file was loaded.
  auto write = [&](const std::string& path, const std::string& rootName) {
    std::filesystem::create_directories((dir.path() / path).parent_path());
    std::ofstream(dir.path() / path) << nlohmann::json{{"format", 1}, {"root", {{"name", rootName}}}}.dump();
  };
  write("UI/AlphaBGBlock.tmpl.json", "PlainBackdrop");
  write("en/UI/AlphaBGBlock.tmpl.json", "EnglishBackdrop");
  write("UI/ShopDialog.tmpl.json", "PlainShop");  // no English copy
  eng::Resources::SetRoot(dir.path());
  // Language and resource root are global to the process, so the old language is kept here to be
  // put back.
  const LanguageEnum before = Localization::Language();
  Localization::SetLanguage(LanguageEnum::en);

  std::shared_ptr<KelmUI::UIGroup> g = mod->Cover({"UI/AlphaBGBlock", "UI/ShopDialog"}, false);
  // Both settings are restored before the first ASSERT. A failing ASSERT returns from the test at
  // once and would otherwise leave them changed for later tests.
  Localization::SetLanguage(before);
  eng::Resources::SetRoot(eng::Paths::ResourcesDir());
  ASSERT_NE(g, nullptr);
  ASSERT_EQ(g->size(), 2u);
  EXPECT_EQ((*g)[0].Instance->name(), "EnglishBackdrop");
  EXPECT_EQ((*g)[1].Instance->name(), "PlainShop");
}

TEST_F(UIModPathsTest, APathThatNamesNothingIsLoggedAndChangesNothing) {
  // Sets the state to compare against: one page with one group and one spawned instance.
  mod->Cover({"UI/AlphaBG"}, false);
  test::LogCapture logs;
  // The first path is good and the second is not. The whole call is refused, and the count of
  // spawned instances below shows that no backdrop is left behind.
  EXPECT_EQ(mod->Overlay({"UI/AlphaBG", "UI/Dialog/NoSuchDialog"}), nullptr);
  EXPECT_EQ(mod->Cover(std::vector<std::string>{"UI/NoSuchBoard"}, false), nullptr);
  EXPECT_EQ(mod->Spawn("UI/NoSuchTip"), nullptr);
  EXPECT_TRUE(logs.Contains("no template at \"UI/Dialog/NoSuchDialog\""));
  EXPECT_TRUE(logs.Contains("no template at \"UI/NoSuchBoard\""));
  // One error for each of the three failed calls.
  EXPECT_EQ(logs.Count(eng::LogLevel::Error), 3);
  ASSERT_EQ(mod->Pages().size(), 1u);
  EXPECT_EQ(mod->Pages()[0]->groups.size(), 1u);
  EXPECT_EQ(mod->spawnedCount(), 1u);
}

TEST_F(UIModPathsTest, SpawnHandsOutAnInstanceOnNoPage) {
  eng::Element* tip = mod->Spawn("UI/AlphaBG");
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(tip->parent(), &mod->element());
  EXPECT_TRUE(tip->activeInHierarchy());
  EXPECT_TRUE(mod->Pages().empty());
  // Passing false keeps the instance for reuse, which lets the next Spawn return the same pointer.
  mod->Despawn(tip, false);
  EXPECT_EQ(mod->Spawn("UI/AlphaBg"), tip);  // the same template by either spelling
}

// Two modules show the same single screen, so that the two can be closed in the order they were
// opened. Within one stack the later screen would have to go first.
TEST_F(UIModPathsTest, ASingleScreenIsPublishedFromItsShowUntilItsClose) {
  eng::Template only(nlohmann::json{
      {"format", 1}, {"root", {{"name", "Only"}, {"components", {{{"type", "UIModTest.OnlyDialog"}}}}}}});
  eng::Element* otherElement = eng::CreateElement("Other", true);
  otherElement->AddComponent<eng::ui::Canvas>();
  OtherMod* other = otherElement->AddComponent<OtherMod>();
  EXPECT_EQ(OnlyDialog::Ins(), nullptr);

  OnlyDialog* first = (*mod->Overlay({&only}))[0].Instance->GetComponent<OnlyDialog>();
  EXPECT_EQ(OnlyDialog::Ins(), first);
  OnlyDialog* second = (*other->Overlay({&only}))[0].Instance->GetComponent<OnlyDialog>();
  EXPECT_EQ(OnlyDialog::Ins(), second);
  // A closing screen withdraws itself only if it is still the published one. Without that check
  // the first would blank the entry of the second.
  mod->Back(true);  // the first one closing leaves the one shown later
  EXPECT_EQ(OnlyDialog::Ins(), second);
  other->Back(false);
  EXPECT_EQ(OnlyDialog::Ins(), nullptr);
}

TEST(UIModBackdropTest, BackdropsStopPointerInputFromReachingWhatLiesBeneath) {
  for (const char* backdrop : {"UI/AlphaBG", "UI/AlphaBGBlock"}) {
    SCOPED_TRACE(backdrop);
    test::TestWorld w;
    // Declared before the UISystem that is given its address, so it is destroyed after it.
    eng::NullRenderBackend screen(720, 1560);
    eng::ui::UISystem ui(w.world(), &screen);
    eng::Element* root = eng::CreateElement("Canvas", true);
    root->AddComponent<eng::ui::Canvas>();
    root->AddComponent<eng::ui::PointerHitTester>();
    eng::Element* pause = eng::CreateElement("PauseButton", true, root);
    // With the button centred at -600 from the middle of a screen 1560 high, it lies around y =
    // 780 - 600 = 180 and covers about 130 to 230. Across, it runs from 260 to 460.
    pause->rectTransform()->sizeDelta = {200, 100};
    pause->rectTransform()->anchoredPosition = {0, -600};  // clear of the dialog, under the backdrop
    pause->AddComponent<eng::ui::Image>();
    pause->AddComponent<eng::ui::Button>();
    eng::Element* modElement = eng::CreateElement("UIMod", true, root);
    // Anchors at opposite corners with a zero sizeDelta stretch the module over the whole canvas,
    // so its backdrops can cover the screen.
    modElement->rectTransform()->anchorMin = {0, 0};
    modElement->rectTransform()->anchorMax = {1, 1};
    modElement->rectTransform()->sizeDelta = {0, 0};
    auto* modCanvas = modElement->AddComponent<eng::ui::Canvas>();
    // The module's canvas sorts by its own order of 10, which puts its screens above the button
    // whatever their place in the hierarchy.
    modCanvas->overrideSorting = true;
    modCanvas->sortingOrder = 10;
    TestMod* mod = modElement->AddComponent<TestMod>();

    // The centre of the pause button. The dialog does not reach this point, so only the backdrop
    // can stop the pointer here.
    const eng::Vec2 at{360, 180};
    w.Step();
    // Checks that the button can be hit at all, without which the blocked case below would prove
    // nothing.
    EXPECT_EQ(ui.Raycast(at).element, pause);
    ASSERT_NE(mod->Overlay({backdrop, "UI/Demo/DemoDialog"}, KelmUI::Args("Line ", 1)), nullptr);
    w.Step();
    eng::Element* hit = ui.Raycast(at).element;
    ASSERT_NE(hit, nullptr);
    // Item 0 is the backdrop. The hit must land on it, not merely miss the button.
    EXPECT_EQ(hit, (*mod->TopGroup())[0].Instance.get());
    mod->Back(true);
    w.Step();
    // Closing the group also takes the backdrop away, and the button can be reached again.
    EXPECT_EQ(ui.Raycast(at).element, pause);
  }
}

// Gives null when the path or the button is missing. The item index counts within the group, so 1
// is the dialog above its backdrop.
eng::ui::Button* ButtonOf(const std::shared_ptr<KelmUI::UIGroup>& g, size_t item, const char* path) {
  eng::Element* e = (*g)[item].Instance->Find(path);
  return e ? e->GetComponent<eng::ui::Button>() : nullptr;
}

// A missing element or text gives "(none)", so a wrong path shows up as a readable mismatch.
std::string TextOf(const std::shared_ptr<KelmUI::UIGroup>& g, size_t item, const char* path) {
  eng::Element* e = (*g)[item].Instance->Find(path);
  auto* t = e ? e->GetComponent<eng::ui::Text>() : nullptr;
  return t ? t->text : "(none)";
}

// Walks one path through the stack: dialog, page over it, dialog on that page, then back out step
// by step. The groups are kept in variables so that returning to one can be checked by identity.
TEST(UIModSampleTest, TheStartScreensSampleOpensCoversOverlaysAndGoesBack) {
  test::TestWorld w;
  ASSERT_TRUE(w->RegisterBuildScenes());
  ASSERT_TRUE(w->LoadSceneImmediate("Lobby"));
  game::LobbyUIMod* mod = game::LobbyUIMod::Ins();
  ASSERT_NE(mod, nullptr);
  eng::Element* canvas = w->activeScene()->FindRoot("Canvas");
  ASSERT_NE(canvas, nullptr);
  auto* open = canvas->Find("DialogButton")->GetComponent<eng::ui::Button>();
  ASSERT_NE(open, nullptr);
  // Set before the dialog is opened, because the count is handed to it on opening and appears in
  // its message.
  canvas->GetComponent<game::DemoPanel>()->clicks = 4;

  open->Press();  // dialog over the start screen
  std::shared_ptr<KelmUI::UIGroup> dialog = mod->TopGroup();
  ASSERT_NE(dialog, nullptr);
  ASSERT_EQ(dialog->size(), 2u);
  EXPECT_EQ((*dialog)[0].Instance->name(), "AlphaBGBlock");
  EXPECT_EQ(TextOf(dialog, 1, "Message"), "Muffins served so far: 4");

  ButtonOf(dialog, 1, "NextButton")->Press();  // the page covers the dialog
  ASSERT_EQ(mod->Pages().size(), 2u);
  std::shared_ptr<KelmUI::UIGroup> board = mod->TopGroup();
  // Covering with a new page hides the dialog of the page below but does not destroy it.
  EXPECT_FALSE((*dialog)[1].Instance->activeSelf());
  EXPECT_EQ(TextOf(board, 0, "Status"), "This page covers the one below");

  ButtonOf(board, 0, "DialogButton")->Press();  // a dialog overlaid on the page
  std::shared_ptr<KelmUI::UIGroup> inner = mod->TopGroup();
  ASSERT_NE(inner, board);
  EXPECT_EQ((*inner)[0].Instance->name(), "AlphaBG");
  // An overlay, unlike a cover, leaves the screen beneath it active.
  EXPECT_TRUE((*board)[0].Instance->activeSelf());
  EXPECT_EQ(TextOf(inner, 1, "Message"), "Dialogs opened on this page: 1");

  ButtonOf(inner, 1, "CloseButton")->Press();
  w.Step();
  EXPECT_EQ(mod->TopGroup(), board);
  // The page's status line has changed from the text checked earlier, so the page is told when the
  // dialog above it closes.
  EXPECT_EQ(TextOf(board, 0, "Status"), "Dialogs opened on this page: 1");

  ButtonOf(board, 0, "BackButton")->Press();
  w.Step();
  EXPECT_EQ(mod->TopGroup(), dialog);
  // The same instance is shown again, now with a status text about the return.
  EXPECT_TRUE((*dialog)[1].Instance->activeInHierarchy());
  EXPECT_EQ(TextOf(dialog, 1, "Status"), "Back from the next page");

  ButtonOf(dialog, 1, "CloseButton")->Press();
  w.Step();
  EXPECT_TRUE(mod->Pages().empty());
  // The shared pointer still holds the group, but the Instance in it is a reference that turns
  // false once the element is gone.
  EXPECT_FALSE((*dialog)[1].Instance);
}

}  // namespace
}  // namespace uimod_test
