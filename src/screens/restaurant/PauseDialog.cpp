#include "screens/restaurant/PauseDialog.h"

#include "engine/Log.h"
#include "screens/restaurant/ModWindowDialog.h"

namespace game {

ENG_REGISTER(PauseDialog, "PauseDialog") {}

void PauseDialog::Show() {
  ModWindowDialog* mod = ModWindowDialog::Ins();
  if (!mod) {
    eng::Log::Error("PauseDialog", "no dialog module in this scene");
    return;
  }
  mod->Cover({"UI/AlphaBG", "UI/Dialog/PauseDialog"}, false);
}

}  // namespace game
