/*
 * Boots the game's data objects over a temporary folder, so that tests can run a level's pieces.
 * The constructor installs both stores and the level statics before it creates any component, then
 * steps the world until GameControl reports that it is ready. The destructor resets the same
 * process-wide pointers and statics.
 */
#include "support/LevelSupport.h"

#include "core/localization/Localization.h"
#include "core/localization/LocalizedDict.h"
#include "core/messaging/Messenger.h"
#include "data/DataController.h"
#include "data/lang/LString.h"
#include "data/lang/ModLocalization.h"
#include "data/player/GlobalData.h"
#include "data/player/GlobalSaveData.h"
#include "engine/Element.h"
#include "engine/Paths.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/SaveData.h"
#include "gameplay/GameControl.h"

namespace test {

BootedPlayer::BootedPlayer(TestWorld& world, int level, int hall) {
  eng::Resources::SetRoot(eng::Paths::ResourcesDir());
  prefs_ = std::make_unique<eng::Prefs>(dir_.path() / "prefs.json");
  eng::Prefs::SetMain(prefs_.get());
  save_ = std::make_unique<eng::SaveData>(dir_.path() / "savedata.json");
  eng::SaveData::SetMain(save_.get());
  game::GlobalData::CurrentLevel = level;
  game::GlobalData::CurrentHall = hall;

  dc = eng::CreateElement("Data")->AddComponent<game::DataController>();
  eng::Element* player = eng::CreateElement("GlobalData");
  saveData = player->AddComponent<game::GlobalSaveData>();
  gd = player->AddComponent<game::GlobalData>();
  auto* boot = eng::CreateElement("Boot")->AddComponent<game::GameControl>();
  boot->_DataController = dc;
  boot->_GlobalData = gd;
  // Booting may spread over several frames, so it gets ten at most; if that is not enough,
  // booted() returns false and the caller has to check it.
  for (int i = 0; i < 10 && !boot->IsInit(); ++i) world.Step();
  booted_ = boot->IsInit();
}

BootedPlayer::~BootedPlayer() {
  game::Messenger::Reset();
  game::GlobalData::CurrentLevel = 0;
  game::GlobalData::CurrentHall = 1;
  // Cleared before the unique_ptr members free the stores, so neither main pointer is left
  // dangling.
  eng::SaveData::SetMain(nullptr);
  eng::Prefs::SetMain(nullptr);
}

void UseLanguage(KelmPlugin::Localization::LanguageEnum lang) {
  KelmPlugin::Localization::Localization::Init(lang);
  // Must come before the two loads, or it would discard what they read.
  KelmPlugin::Localization::LocalizedDict::Ins().UnLoad();
  game::LString::Load_ScriptText();
  game::LString::Load_UIPrefabText();
  game::ModLocalization::ApplyFontRule(lang);
}

}  // namespace test
