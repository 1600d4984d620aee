#pragma once
// The boot scene's start-up component: initialises the sheets and the player state, creates the game's
// one state-machine manager, initialises it over the next frame, loads "Lobby" and then ticks every
// machine once per frame until the application quits.
#include <memory>
#include <string>

#include "core/fsm/FsmManager.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Reflection.h"
#include "engine/Routine.h"

namespace game {

class DataController;
class GlobalData;
class MessengerHelper;
class ModLocalization;

class GameControl : public eng::Behaviour {
 public:
  ENG_OBJECT(GameControl, eng::Behaviour)

  static GameControl* Instance() { return instance_.get(); }
  // None until the boot has created it.
  static Dunmar::Fsm::IFsmManager* FsmManager() { return manager_.get(); }

  bool IsInit() const { return isInit_; }

  // A level key to start in instead of the lobby (the program's --level flag); 0 for the lobby.
  inline static int StartLevel = 0;

  // Boot scene references; the menu module joins with the platform services.
  eng::Ref<MessengerHelper> _MessengerHelper;
  eng::Ref<DataController> _DataController;
  eng::Ref<GlobalData> _GlobalData;
  eng::Ref<ModLocalization> _ModLocalization;

  void OnFirstRun() override;
  void OnFrame() override;
  void OnApplicationQuit() override;

 protected:
  void OnDestroyed() override;

 private:
  // Empty when the sheets and the player state are ready, else why they are not.
  std::string InitData();
  eng::Routine CreateManager();
  eng::Routine LateInit();

  inline static eng::Ref<GameControl> instance_;
  inline static std::unique_ptr<Dunmar::Fsm::FsmManager> manager_;
  bool isInit_ = false;
};

}  // namespace game
