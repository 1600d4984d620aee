/*
 * Opens the pause dialog, fills in the level number and booster switches, and resumes the level.
 * On opening it resets the pause's record in GlobalData, so that boosters switched on during this
 * pause can be told from those already on. Resuming restarts time, runs the booster hook and then
 * closes the dialog.
 */
#include "screens/restaurant/PauseDialog.h"

#include <string>

#include "data/player/GlobalData.h"
#include "engine/Log.h"
#include "engine/ReflectionJson.h"
#include "engine/World.h"
#include "screens/restaurant/ExitConfirmDialog.h"
#include "screens/restaurant/ModWindowDialog.h"
#include "ui/stack/UIStack.h"

namespace game {

ENG_REGISTER(PauseDialog, "PauseDialog") {
  t.Field("_PropsHub", &PauseDialog::_PropsHub)
      .Field("CutLevelText", &PauseDialog::CutLevelText)
      .Method("OnContinueBtnClick", &PauseDialog::OnContinueBtnClick)
      .Method("OnCloseBtnClick", &PauseDialog::OnCloseBtnClick)
      .Method("OnExitBtnClick", &PauseDialog::OnExitBtnClick);
}

namespace {
constexpr const char* kTag = "PauseDialog";
}

void PauseDialog::Show() {
  ModWindowDialog* mod = ModWindowDialog::Ins();
  if (!mod) {
    eng::Log::Error(kTag, "no dialog module in this scene");
    return;
  }
  mod->Cover({"UI/AlphaBG", "UI/Dialog/PauseDialog"}, false);
}

void PauseDialog::OnUIShow(const KelmUI::UIArgs& args) {
  KelmUI::UIBehaviour::OnUIShow(args);
  GlobalData* gd = GlobalData::Ins();
  // Returning here also skips the booster record below, which lives in the same object.
  if (!gd) {
    eng::Log::Error(kTag, "no player state; the level number and boosters are not shown");
    return;
  }
  if (eng::ui::Text* text = CutLevelText.get()) {
    // Main level 2 with second level 5 is shown as "2-5".
    const auto level = gd->GetCutMainAndSecondLevel();
    text->text = std::to_string(level[0]) + "-" + std::to_string(level[1]);
  }

  if (PropsHub* hub = _PropsHub.get())
    hub->ShwoProp(GlobalData::CurrentLevel);
  else
    eng::Log::Warning(kTag, "no booster switches (PropsHub) in the dialog");
  // Only a switch used from now on counts for this pause, and only a booster that was off until now:
  // the ones on already were charged when the level started or at an earlier pause.
  gd->isChooseInPause = false;
  gd->BoostersOnAtPauseOpen = GlobalData::BoostersOn();
}

void PauseDialog::GoOn() {
  eng::Time::set_timeScale(1);
  // The hook is optional: without it the game still resumes and the dialog still closes.
  if (CalcPropsNumHook)
    CalcPropsNumHook();
  else
    eng::Log::Warning(kTag, "no level root joined; the boosters chosen in the pause are not consumed");
  KelmUI::UIStack::Back(ModWindowDialog::Ins(), true);
}

// Does not touch the time scale, so the level stays paused while the player is asked to confirm.
void PauseDialog::OnExitBtnClick() {
  ExitConfirmDialog::Show();
}

}  // namespace game
