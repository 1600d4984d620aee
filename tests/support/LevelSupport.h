#pragma once
// The boot objects a level's pieces rely on, over a temporary data folder: the stores, the sheets, the
// player state and a booted GameControl, so the state-machine manager ticks.
#include <memory>

#include "core/localization/LanguageEnum.h"
#include "support/TestSupport.h"

namespace eng {
class Prefs;
class SaveData;
}  // namespace eng

namespace game {
class DataController;
class GlobalData;
class GlobalSaveData;
}  // namespace game

namespace test {

class BootedPlayer {
 public:
  // Sets the current level and restaurant, then steps `world` until the boot has finished.
  BootedPlayer(TestWorld& world, int level, int hall);
  // Puts the bus, the level state and the stores back; destroy the world first.
  ~BootedPlayer();
  BootedPlayer(const BootedPlayer&) = delete;
  BootedPlayer& operator=(const BootedPlayer&) = delete;

  bool booted() const { return booted_; }
  game::DataController* dc = nullptr;
  game::GlobalData* gd = nullptr;
  game::GlobalSaveData* saveData = nullptr;

 private:
  TempDir dir_;
  std::unique_ptr<eng::Prefs> prefs_;
  std::unique_ptr<eng::SaveData> save_;
  bool booted_ = false;
};

// The language and only its text tables, as the boot's language module leaves them (without asking the
// desktop which language it is).
void UseLanguage(KelmPlugin::Localization::LanguageEnum lang);

}  // namespace test
