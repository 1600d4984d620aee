#pragma once
// Loads every meta module on its element and children once, then saves them all every 120 seconds of
// game time, when the application pauses and when it quits.
#include <functional>
#include <vector>

#include "core/singleton/Singleton.h"
#include "data/meta/IMod.h"
#include "engine/Reflection.h"
#include "engine/Routine.h"

namespace game {

class ModController : public Singleton<ModController> {
 public:
  ENG_OBJECT(ModController, eng::Behaviour)

  static constexpr float kSaveInterval = 120.f;

  static ModController* Ins() { return Singleton<ModController>::Ins(); }

  void LoadAllMod();
  // Nothing before LoadAllMod: unloaded defaults must never overwrite saved state.
  void SaveAllMod();

  bool isLoad() const { return _isLoad; }
  const std::vector<IMod*>& mods() const { return _mods; }

  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

 protected:
  void OnCreated() override;
  void OnDestroyed() override;

 private:
  // Waits `time` seconds of scaled time, runs `cb`, and again, for as long as the controller lives.
  eng::Routine DoLoopTask(std::function<void()> cb, float time);

  std::vector<IMod*> _mods;
  bool _isLoad = false;
};

}  // namespace game
