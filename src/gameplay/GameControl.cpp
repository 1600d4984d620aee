#include "gameplay/GameControl.h"

#include "core/messaging/MessengerHelper.h"
#include "data/DataController.h"
#include "data/lang/ModLocalization.h"
#include "data/player/GlobalData.h"
#include "engine/Log.h"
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

void GameControl::OnFirstRun() {
  instance_ = eng::Ref<GameControl>(this);
  if (DataController* dc = _DataController.get())
    dc->OnInit();
  else
    eng::Log::Error(kTag, "no DataController on the boot scene");
  if (GlobalData* gd = _GlobalData.get())
    gd->OnInit();
  else
    eng::Log::Error(kTag, "no GlobalData on the boot scene");
  StartRoutine(CreateManager());
  StartRoutine(LateInit());
  eng::World::Current().LoadScene("Lobby");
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
