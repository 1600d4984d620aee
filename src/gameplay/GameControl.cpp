#include "gameplay/GameControl.h"

#include <exception>
#include <string>

#include "core/messaging/MessengerHelper.h"
#include "data/DataController.h"
#include "data/lang/ModLocalization.h"
#include "data/player/GlobalData.h"
#include "engine/Log.h"
#include "engine/ReflectionJson.h"
#include "engine/World.h"

namespace game {

ENG_REGISTER(GameControl, "GameControl") {
  t.Field("_MessengerHelper", &GameControl::_MessengerHelper)
      .Field("_DataController", &GameControl::_DataController)
      .Field("_GlobalData", &GameControl::_GlobalData)
      .Field("_ModLocalization", &GameControl::_ModLocalization);
}

namespace {
constexpr const char* kTag = "GameControl";
}

std::string GameControl::InitData() {
  try {
    DataController* dc = _DataController.get();
    if (!dc) return "no DataController on the boot scene";
    if (!dc->OnInit()) return "the design sheets cannot be read";
    GlobalData* gd = _GlobalData.get();
    if (!gd) return "no GlobalData on the boot scene";
    gd->OnInit();
    if (gd->AllResFood.empty()) return "the dish table UIAssetLoad cannot be read";  // logged by its loader
  } catch (const std::exception& e) {
    return e.what();
  }
  return {};
}

void GameControl::OnFirstRun() {
  instance_ = eng::Ref<GameControl>(this);
  // Without the sheets and the player state no screen can work: a blank window forever helps nobody.
  if (std::string why = InitData(); !why.empty()) {
    eng::Log::Error(kTag, "the game cannot start: " + why);
    eng::World::Current().RequestQuit(1);
    return;
  }
  StartRoutine(CreateManager());
  StartRoutine(LateInit());
  if (StartLevel == 0) {
    eng::World::Current().LoadScene("Lobby");
    return;
  }
  // A developer start straight into a level: the same choice the level entry dialog makes.
  if (!DataController::Ins() || !DataController::Ins()->LevelOutSidesMap.contains(StartLevel)) {
    eng::Log::Error(kTag, "there is no level " + std::to_string(StartLevel));
    eng::World::Current().RequestQuit(2);
    return;
  }
  GlobalData::CurrentLevel = StartLevel;
  GlobalData::CurrentHall = StartLevel / 10000;
  eng::Log::Info(kTag, "starting level " + std::to_string(StartLevel));
  eng::World::Current().LoadScene("Restaurant");
}

eng::Routine GameControl::CreateManager() {
  // Once per run: a second boot component (a test, a restart) keeps the machines it finds.
  if (!manager_) manager_ = std::make_unique<Dunmar::Fsm::FsmManager>();
  co_await eng::NextFrame{};
}

eng::Routine GameControl::LateInit() {
  co_await manager_->OnInit();
  isInit_ = true;
  co_await eng::NextFrame{};
}

void GameControl::OnFrame() {
  if (isInit_ && manager_) manager_->OnUpdate(eng::Time::delta(), eng::Time::unscaledDelta());
}

void GameControl::OnApplicationQuit() {
  if (manager_) {
    manager_->Shutdown();
    manager_.reset();
  }
}

void GameControl::OnDestroyed() {
  if (instance_.raw() == this) instance_.reset();
}

}  // namespace game
