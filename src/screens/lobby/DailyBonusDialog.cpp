/*
 * Opens the sign-in dialog through the lobby module, as one overlay that names the backdrop ahead
 * of the dialog.
 */
#include "screens/lobby/DailyBonusDialog.h"

#include "engine/Log.h"
#include "screens/lobby/LobbyUIMod.h"

namespace game {

ENG_REGISTER(DailyBonusDialog, "DailyBonusDialog") {}

void DailyBonusDialog::Show() {
  LobbyUIMod* mod = LobbyUIMod::Ins();
  if (!mod) {
    eng::Log::Error("DailyBonusDialog", "no lobby module to open the sign-in dialog on");
    return;
  }
  mod->Overlay({"UI/AlphaBG", "UI/DailyBonusDialog"});
}

}  // namespace game
