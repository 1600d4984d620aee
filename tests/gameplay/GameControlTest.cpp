// The real boot scene: start order, the manager's late initialisation and per-frame tick, and the
// player state carried from one run to the next through the two save files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "core/fsm/Fsm.h"
#include "core/fsm/FsmManager.h"
#include "data/DataController.h"
#include "data/meta/ModAchievement.h"
#include "data/meta/ModDailyTask.h"
#include "data/meta/ModPig.h"
#include "data/meta/ModShop.h"
#include "data/meta/ModSign.h"
#include "data/player/GlobalData.h"
#include "engine/PlayerPrefs.h"
#include "engine/Prefs.h"
#include "engine/SaveData.h"
#include "engine/World.h"
#include "gameplay/GameControl.h"
#include "screens/common/Black.h"
#include "screens/common/ModController.h"
#include "screens/common/ModTip.h"
#include "screens/common/WaitTip.h"
#include "support/TestSupport.h"
#include "ui/audio/AudioManager.h"

namespace {

namespace fs = std::filesystem;
using Dunmar::Fsm::FsmState;
using Dunmar::Fsm::IFsm;
using Dunmar::Fsm::MakeStates;
using game::GameControl;
using game::GlobalData;

struct Station {};

class Ticking : public FsmState<Station> {
 public:
  inline static int updates = 0;
  inline static float lastScaled = -1, lastReal = -1;
  void OnUpdate(IFsm<Station>*, float scaled, float real) override {
    ++updates;
    lastScaled = scaled;
    lastReal = real;
  }
};

// One run of the game over the data folder: both stores with their flush services and the boot scene.
class GameRun {
 public:
  explicit GameRun(const fs::path& dir) : prefs_(dir / "prefs.json"), save_(dir / "savedata.json") {
    eng::Prefs::SetMain(&prefs_);
    eng::SaveData::SetMain(&save_);
    world_ = std::make_unique<test::TestWorld>();
    prefsFlusher_ = std::make_unique<eng::PrefsFlushService>(world_->world(), prefs_);
    saveFlusher_ = std::make_unique<eng::SaveDataFlushService>(world_->world(), save_);
    EXPECT_TRUE(world_->world().RegisterBuildScenes());
    EXPECT_TRUE(world_->world().LoadSceneImmediate("Boot"));
  }
  ~GameRun() {
    world_->world().Shutdown();  // a clean quit
    saveFlusher_.reset();
    prefsFlusher_.reset();
    world_.reset();
    eng::SaveData::SetMain(nullptr);
    eng::Prefs::SetMain(nullptr);
  }
  test::TestWorld& world() { return *world_; }
  void BootUp() {
    for (int i = 0; i < 10 && !(GameControl::Instance() && GameControl::Instance()->IsInit()); ++i)
      world_->Step();
    ASSERT_TRUE(GameControl::Instance() && GameControl::Instance()->IsInit());
  }

 private:
  eng::Prefs prefs_;
  eng::SaveData save_;
  std::unique_ptr<test::TestWorld> world_;
  std::unique_ptr<eng::PrefsFlushService> prefsFlusher_;
  std::unique_ptr<eng::SaveDataFlushService> saveFlusher_;
};

TEST(GameControlTest, BootsInOrderAndTicksOnlyOnceInitialised) {
  test::TempDir dir;
  test::LogCapture log(eng::LogLevel::Info);
  GameRun run(dir.path());
  EXPECT_EQ(GameControl::FsmManager(), nullptr);
  run.world().Step();
  ASSERT_NE(GameControl::Instance(), nullptr);
  ASSERT_NE(GameControl::FsmManager(), nullptr);
  EXPECT_NE(game::DataController::Ins(), nullptr);
  EXPECT_NE(GlobalData::Ins(), nullptr);
  EXPECT_TRUE(game::ModController::Ins()->isLoad());  // the sheets loaded the modules

  Station owner;
  Ticking::updates = 0;
  auto fsm = GameControl::FsmManager()->CreateFsm<Station>("s", &owner,
                                                           MakeStates<Station>(std::make_unique<Ticking>()));
  fsm->Start<Ticking>();
  int ticksBeforeInit = 0;
  for (int i = 0; i < 10 && !GameControl::Instance()->IsInit(); ++i) {
    ticksBeforeInit += Ticking::updates;
    run.world().Step();
  }
  ASSERT_TRUE(GameControl::Instance()->IsInit());
  EXPECT_EQ(ticksBeforeInit, 0);

  run.world().Step(3);
  EXPECT_GE(Ticking::updates, 3);
  EXPECT_FLOAT_EQ(Ticking::lastScaled, static_cast<float>(test::kStep));
  run.world()->set_timeScale(0);
  const int before = Ticking::updates;
  run.world().Step();
  EXPECT_EQ(Ticking::updates, before + 1);  // still ticked
  EXPECT_EQ(Ticking::lastScaled, 0.f);
  EXPECT_FLOAT_EQ(Ticking::lastReal, static_cast<float>(test::kStep));

  // The boot objects live on in the lobby.
  EXPECT_EQ(run.world()->activeScene()->name(), "Lobby");
  EXPECT_TRUE(log.Contains("ModLoadFinsh"));
  EXPECT_TRUE(log.Contains("loaded \"Lobby\""));
  // The meta modules sit under the module controller and live on too.
  EXPECT_NE(game::ModDailyTask::Ins(), nullptr);
  EXPECT_NE(game::ModAchievement::Ins(), nullptr);
  EXPECT_NE(game::ModSign::Ins(), nullptr);
  EXPECT_NE(game::ModPig::Ins(), nullptr);
  ASSERT_NE(game::ModShop::Ins(), nullptr);
  EXPECT_EQ(game::ModShop::Ins()->ShopPropThemes.size(), 8u);
  // So do the audio manager and the toast, fade and busy overlays every screen uses.
  EXPECT_NE(game::AudioManager::Ins(), nullptr);
  EXPECT_NE(game::ModTip::Ins(), nullptr);
  EXPECT_NE(game::Black::Ins(), nullptr);
  EXPECT_NE(game::WaitTip::Ins(), nullptr);
}

TEST(GameControlTest, ASecondRunFindsTheFirstRunsProgress) {
  test::TempDir dir;
  {
    GameRun run(dir.path());
    run.BootUp();
    GlobalData::Ins()->SetCoinsNum(777);
    GlobalData::Ins()->SetLevelIndex(101, 2);
    run.world().Step();
  }
  {
    GameRun run(dir.path());
    run.BootUp();
    EXPECT_EQ(GlobalData::Ins()->CoinsNum(), 777);
    EXPECT_EQ(GlobalData::Ins()->LevelCellInfoDict().at(101), 2);
  }
  // A torn save file: the backup brings the stars back, and the log says so.
  const fs::path file = dir.path() / "savedata.json";
  std::string text;
  {
    std::ifstream in(file, std::ios::binary);
    text.assign(std::istreambuf_iterator<char>(in), {});
  }
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text.substr(0, text.size() / 3);
  test::LogCapture log;
  GameRun run(dir.path());
  run.BootUp();
  EXPECT_TRUE(log.Contains("loaded its backup"));
  EXPECT_EQ(GlobalData::Ins()->LevelCellInfoDict().at(101), 2);
}

TEST(GameControlTest, AKillLosesAtMostTheLastFrame) {
  test::TempDir dir;
  {
    eng::Prefs prefs(dir.path() / "prefs.json");
    eng::SaveData save(dir.path() / "savedata.json");
    eng::Prefs::SetMain(&prefs);
    eng::SaveData::SetMain(&save);
    {
      test::TestWorld w;
      eng::PrefsFlushService pf(w.world(), prefs);
      eng::SaveDataFlushService sf(w.world(), save);
      ASSERT_TRUE(w->RegisterBuildScenes());
      ASSERT_TRUE(w->LoadSceneImmediate("Boot"));
      for (int i = 0; i < 10 && !(GameControl::Instance() && GameControl::Instance()->IsInit()); ++i)
        w.Step();
      GlobalData::Ins()->SetLevelIndex(101, 1);
      w.Step();  // flushed at the end of this frame
      GlobalData::Ins()->SetLevelIndex(101, 3);
      // Killed here: nothing after the last frame reaches the disk. Read the file as a new process would.
      EXPECT_EQ(eng::SaveData(dir.path() / "savedata.json").GetObject("levelCellInfo")->at("101"), 1);
      eng::SaveData::SetMain(nullptr);
      eng::Prefs::SetMain(nullptr);
    }
  }
}

}  // namespace
