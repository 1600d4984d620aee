// Everything shipped under assets/Resources builds in a test world as the running game would build it,
// with nothing logged at warning level or above: every template over a booted player state, once in
// each language the game ships, and every scene after the boot scene has started the game. The files
// are found on disk, so a new template or scene is covered without touching this test.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/localization/LanguageEnum.h"
#include "core/localization/Localization.h"
#include "data/player/GlobalData.h"
#include "engine/Element.h"
#include "engine/Paths.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/SaveData.h"
#include "engine/Template.h"
#include "engine/World.h"
#include "gameplay/GameControl.h"
#include "support/LevelSupport.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using KelmPlugin::Localization::LanguageEnum;

// Resource paths (no extension) of the files under the shipped resources whose names end in `suffix`.
std::vector<std::string> Shipped(const std::string& suffix) {
  const fs::path root = eng::Paths::ResourcesDir();
  std::vector<std::string> out;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const std::string rel = fs::relative(entry.path(), root).generic_string();
    if (entry.is_regular_file() && rel.ends_with(suffix))
      out.push_back(rel.substr(0, rel.size() - suffix.size()));
  }
  std::sort(out.begin(), out.end());
  return out;
}

// The languages with a text folder of their own.
std::vector<LanguageEnum> ShippedLanguages() {
  std::vector<LanguageEnum> out;
  for (const auto& entry : fs::directory_iterator(eng::Paths::ResourcesDir()))
    if (auto lang = KelmPlugin::Localization::ParseLanguage(entry.path().filename().string());
        lang && entry.is_directory() && fs::exists(entry.path() / "UIPrefabText.json"))
      out.push_back(*lang);
  std::sort(out.begin(), out.end());
  return out;
}

std::string TestName(const std::string& path) {
  std::string n = path;
  for (char& c : n)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return n;
}

std::string Logged(const test::LogCapture& log) {
  std::string out;
  for (const auto& r : log.records()) out += "\n  " + eng::Log::Format(r);
  return out;
}

class ShippedTemplateTest : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    player_ = std::make_unique<test::BootedPlayer>(*world_, 10101, 1);
    ASSERT_TRUE(player_->booted());
  }
  void TearDown() override {
    world_.reset();
    player_.reset();
  }
  std::unique_ptr<test::TestWorld> world_ = std::make_unique<test::TestWorld>();
  std::unique_ptr<test::BootedPlayer> player_;
};

TEST_P(ShippedTemplateTest, BuildsAndRunsWithoutAWarningInEveryLanguage) {
  eng::Template* tmpl = eng::Resources::Load<eng::Template>(GetParam());
  ASSERT_NE(tmpl, nullptr);
  const std::vector<LanguageEnum> languages = ShippedLanguages();
  ASSERT_FALSE(languages.empty());
  for (LanguageEnum lang : languages) {
    SCOPED_TRACE(std::string(KelmPlugin::Localization::LanguageName(lang)));
    test::UseLanguage(lang);
    test::LogCapture log(eng::LogLevel::Warning);
    eng::Element* copy = eng::Instantiate(*tmpl);
    ASSERT_NE(copy, nullptr);
    world_->Step(3);  // created, first run, a few frames
    eng::DestroyImmediate(copy);
    EXPECT_TRUE(log.records().empty()) << Logged(log);
  }
}

INSTANTIATE_TEST_SUITE_P(Resources, ShippedTemplateTest, ::testing::ValuesIn(Shipped(".tmpl.json")),
                         [](const auto& p) { return TestName(p.param); });

// A first start over an empty data folder: the boot scene starts the game, which goes on to the lobby;
// any other scene is then loaded as the game would load it.
class ShippedSceneTest : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    eng::Paths::SetPersistentDataDir(dir_.path());
    eng::Resources::SetRoot(eng::Paths::ResourcesDir());
    eng::Prefs::SetMain(&prefs_);
    eng::SaveData::SetMain(&save_);
  }
  void TearDown() override {
    (*world_)->Shutdown();
    world_.reset();
    eng::SaveData::SetMain(nullptr);
    eng::Prefs::SetMain(nullptr);
  }
  test::TempDir dir_;
  eng::Prefs prefs_{dir_.path() / "prefs.json"};
  eng::SaveData save_{dir_.path() / "savedata.json"};
  std::unique_ptr<test::TestWorld> world_ = std::make_unique<test::TestWorld>();
};

TEST_P(ShippedSceneTest, BuildsAndRunsWithoutAWarning) {
  const std::string name = fs::path(GetParam()).filename().string();
  eng::World& w = world_->world();
  test::LogCapture log(eng::LogLevel::Warning);
  ASSERT_TRUE(w.RegisterBuildScenes());
  if (w.SceneIndex(name) < 0) {
    auto* scene = eng::Resources::Load<eng::SceneAsset>(GetParam());
    ASSERT_NE(scene, nullptr);
    w.RegisterScene(name, scene->data());
  }

  ASSERT_TRUE(w.LoadSceneImmediate("Boot"));
  for (int i = 0; i < 30 && !(game::GameControl::Instance() && game::GameControl::Instance()->IsInit()); ++i)
    world_->Step();
  ASSERT_NE(game::GameControl::Instance(), nullptr);
  EXPECT_TRUE(game::GameControl::Instance()->IsInit());
  world_->Step(3);
  EXPECT_EQ(w.activeScene()->name(), "Lobby");

  if (name != "Boot") {
    game::GlobalData::CurrentLevel = 10101;  // as the lobby sets it before it opens a level
    ASSERT_TRUE(w.LoadSceneImmediate(name));
    world_->Step(3);
    EXPECT_EQ(w.activeScene()->name(), name);
  }
  EXPECT_TRUE(log.records().empty()) << Logged(log);
}

INSTANTIATE_TEST_SUITE_P(Resources, ShippedSceneTest, ::testing::ValuesIn(Shipped(".scene.json")),
                         [](const auto& p) { return TestName(p.param); });

}  // namespace
