// Every test binary runs all its tests in one process, in any order (--gtest_shuffle). The game keeps
// some state for the whole process: hooks that screens and tests join, the bus, the language, the
// stores the engine writes to, the backends. This listener takes that state as it is before the first
// test and puts it back after each one, seeds the random source per test, and fails a test that leaves
// a world alive (its `Ins` singletons would still answer in the next test).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "core/fsm/simple/MenuState.h"
#include "core/fsm/simple/PlayState.h"
#include "core/localization/Localization.h"
#include "core/localization/LocalizedDict.h"
#include "core/localization/TextFontReassign.h"
#include "core/messaging/Messenger.h"
#include "core/messaging/events/EventCenter.h"
#include "core/util/CameraLayerCull.h"
#include "core/util/StopWatchUtil.h"
#include "core/util/TimeUtil.h"
#include "data/DataController.h"
#include "data/LevelOutSideData.h"
#include "data/meta/ModDailyTask.h"
#include "data/meta/ModShop.h"
#include "data/player/GlobalData.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/SaveData.h"
#include "engine/World.h"
#include "engine/audio/Audio.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/ui/Text.h"
#include "gameplay/level/GameOverCtrl.h"
#include "gameplay/roles/RoleAnimControl.h"
#include "screens/common/CommonDialog.h"
#include "screens/restaurant/PauseDialog.h"
#include "support/TestSupport.h"

namespace test {
namespace {

using KelmPlugin::Localization::Localization;
using KelmPlugin::Localization::LocalizedDict;

class StaticStateGuard : public ::testing::EmptyTestEventListener {
 public:
  void OnTestProgramStart(const ::testing::UnitTest&) override {
    // Saves and settings of a test run never go to the player's own data folder.
    dataDir_ = std::make_unique<TempDir>();
    eng::Paths::SetPersistentDataDir(dataDir_->path());

    // Hooks the game exposes for its screens and for tests; some have a default of their own.
    Keep(game::GlobalData::DiamondCounterHook);
    Keep(game::DataController::LoadAllModHook);
    Keep(game::DataController::SaveOriginal);
    Keep(game::DataController::LoadOriginal);
    Keep(game::DataController::CurrentLevelSource);
    Keep(game::ModShop::TipHook);
    Keep(game::ModShop::LevelPropsRefreshHook);
    Keep(game::ModDailyTask::RandomSource);
    Keep(game::ModDailyTask::ShowTaskScreen);
    Keep(game::RoleAnimControl::LobbyScenePos);
    Keep(game::PauseDialog::CalcPropsNumHook);
    Keep(game::CommonDialog::GetDefaultConfirmText);
    Keep(game::MenuState::StopAllTweens());
    Keep(game::PlayState::ShowTip());
    Keep(Localization::OnLanguageChanged);
    Keep(KelmPlugin::UI::TextFontReassign::onFontReq);
    // The run-time state of the level that the game keeps in statics.
    Keep(game::GlobalData::CurrentLevel);
    Keep(game::GlobalData::CurrentHall);
    Keep(game::GlobalData::IsOpenNoFireBlack);
    Keep(game::GlobalData::IsOpenDoubleCoin);
    Keep(game::GlobalData::IsOpenQuickCook);
    Keep(game::GlobalData::IsRunningGuidance);
    Keep(game::GlobalData::IsRunSpeGuidance);
    Keep(game::GlobalData::IsNeedClearBlackFood);
    Keep(game::GlobalData::isNeedShwoUpgradeBoard);
    Keep(game::GameOverCtrl::ComboReward);
    Keep(game::LevelOutSideData::levelType);
    Keep(HollinUtility::CameraLayerCull::Bias);

    language_ = Localization::Language();
    texts_ = LocalizedDict::Ins().Dict;
    logLevel_ = eng::Log::GetLevel();
    resourcesRoot_ = eng::Resources::Root();
    assetsDir_ = eng::Paths::AssetsDir();
    screenWidth_ = eng::Screen::width();
    screenHeight_ = eng::Screen::height();
    shaper_ = &eng::ui::Text::Shaper();
    audio_ = &eng::Audio::Backend();
    fontListeners_ = eng::Font::textureRebuilt().size();
  }

  void OnTestStart(const ::testing::TestInfo&) override { eng::Random::Seed(SeedForCurrentTest()); }

  void OnTestEnd(const ::testing::TestInfo&) override {
    // Blamed on the test that left it, not on every test after.
    if (eng::World* w = eng::World::CurrentOrNull(); w && w != leakedWorld_) {
      ADD_FAILURE() << "a world outlived the test; its singletons and time scale would reach the next one";
      leakedWorld_ = w;
      w->set_timeScale(1);
    }
    // Quiet while putting things back: setting the language logs.
    eng::Log::SetLevel(eng::LogLevel::Off);
    Localization::OnLanguageChanged = nullptr;
    if (Localization::Language() != language_) Localization::SetLanguage(language_);
    LocalizedDict::Ins().Dict = texts_;
    game::Messenger::Reset();
    game::EventCenter::Clear();
    game::TimeUtil::SetClock(nullptr);
    HollinUtility::StopWatchUtil::SetClock(nullptr);
    for (auto& restore : restores_) restore();

    eng::Prefs::SetMain(nullptr);
    eng::SaveData::SetMain(nullptr);
    if (&eng::ui::Text::Shaper() != shaper_) eng::ui::Text::SetShaper(nullptr);
    if (&eng::Audio::Backend() != audio_) eng::Audio::SetBackend(nullptr);
    auto& fontListeners = eng::Font::textureRebuilt();
    if (fontListeners.size() > fontListeners_) fontListeners.resize(fontListeners_);
    eng::Screen::Set(screenWidth_, screenHeight_);
    eng::Screen::SetSafeArea({});
    // Keys and the pointer let go without an edge reaching the next test.
    eng::Input::SetTextInputHook(nullptr);
    eng::Input::StopTextInput();
    eng::Input::Reset();
    eng::Input::BeginFrame();
    eng::Input::BeginFrame();
    if (eng::Paths::AssetsDir() != assetsDir_) eng::Paths::SetAssetsDir(assetsDir_);
    if (eng::Paths::PersistentDataDir() != dataDir_->path())
      eng::Paths::SetPersistentDataDir(dataDir_->path());
    if (eng::Resources::Root() != resourcesRoot_) eng::Resources::SetRoot(resourcesRoot_);
    eng::Log::SetConsoleEnabled(true);
    eng::Log::SetLevel(logLevel_);
  }

  void OnTestProgramEnd(const ::testing::UnitTest&) override { dataDir_.reset(); }

 private:
  template <class T>
  void Keep(T& state) {
    restores_.push_back([&state, initial = state] { state = initial; });
  }

  std::vector<std::function<void()>> restores_;
  std::unique_ptr<TempDir> dataDir_;
  const eng::World* leakedWorld_ = nullptr;
  KelmPlugin::Localization::LanguageEnum language_{};
  decltype(LocalizedDict::Dict) texts_;
  eng::LogLevel logLevel_ = eng::LogLevel::Info;
  std::filesystem::path resourcesRoot_;
  std::filesystem::path assetsDir_;
  int screenWidth_ = 0;
  int screenHeight_ = 0;
  const eng::ITextShaper* shaper_ = nullptr;
  const eng::IAudioBackend* audio_ = nullptr;
  size_t fontListeners_ = 0;
};

// Linked whole into every test binary, so this runs before main.
[[maybe_unused]] const bool kRegistered = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new StaticStateGuard);
  return true;
}();

}  // namespace
}  // namespace test
