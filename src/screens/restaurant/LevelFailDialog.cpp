/*
 * Opens the level-failed dialog over its backdrop on the level's dialog module, passing the flag
 * on as show argument; without that module it logs an error and opens nothing.
 */
#include "screens/restaurant/LevelFailDialog.h"

#include "engine/Log.h"
#include "screens/restaurant/ModWindowDialog.h"
#include "ui/stack/UIShowArgs.h"

namespace game {

ENG_REGISTER(LevelFailDialog, "LevelFailDialog") {}

void LevelFailDialog::Show(bool finishSecondGoal) {
  ModWindowDialog* mod = ModWindowDialog::Ins();
  if (!mod) {
    eng::Log::Error("LevelFailDialog", "no dialog module in this scene");
    return;
  }
  mod->Overlay({"UI/AlphaBG", "UI/Dialog/LevelFailDialog"}, KelmUI::Args(finishSecondGoal));
}

}  // namespace game
