/*
 * Opens over the level's dialog module, names the level being left and carries out the answer. OK
 * charges the stamina through the player state and then loads the lobby scene, while close goes
 * back on the stack of the module that Show used. A missing player state is logged but does not
 * keep the player in the level.
 */
#include "screens/restaurant/ExitConfirmDialog.h"

#include <string>

#include "data/player/GlobalData.h"
#include "engine/Log.h"
#include "engine/ReflectionJson.h"
#include "engine/World.h"
#include "screens/restaurant/ModWindowDialog.h"
#include "ui/stack/UIStack.h"

namespace game {

ENG_REGISTER(ExitConfirmDialog, "ExitConfirmDialog") {
  t.Field("LevelIndexText", &ExitConfirmDialog::LevelIndexText)
      .Method("OnOkBtnClick", &ExitConfirmDialog::OnOkBtnClick)
      .Method("OnCloseBtnClick", &ExitConfirmDialog::OnCloseBtnClick);
}

namespace {
constexpr const char* kTag = "ExitConfirmDialog";
}

void ExitConfirmDialog::Show() {
  ModWindowDialog* mod = ModWindowDialog::Ins();
  if (!mod) {
    eng::Log::Error(kTag, "no dialog module in this scene");
    return;
  }
  mod->Overlay({"UI/AlphaBG", "UI/Dialog/ExitConfirmDialog"});
}

void ExitConfirmDialog::OnUIShow(const KelmUI::UIArgs& args) {
  KelmUI::UIBehaviour::OnUIShow(args);
  GlobalData* gd = GlobalData::Ins();
  eng::ui::Text* text = LevelIndexText.get();
  // Without player state or a text object the label keeps whatever text it had.
  if (!gd || !text) return;
  const auto level = gd->GetCutMainAndSecondLevel();
  // Main level 2 and second level 5 read "2-5".
  text->text = std::to_string(level[0]) + "-" + std::to_string(level[1]);
}

void ExitConfirmDialog::OnOkBtnClick() {
  // From 3 points this leaves 2; from 0 the setter's lower bound keeps it at 0.
  if (GlobalData* gd = GlobalData::Ins())
    gd->SetStaminaNum(gd->StaminaNum() - 1);  // kept within 0..5 by the setter
  else
    eng::Log::Error(kTag, "no player state; leaving the level costs no stamina");
  if (!eng::SceneManager::LoadScene(kLobbyScene))
    eng::Log::Error(kTag, "the lobby scene is not in the build");
}

void ExitConfirmDialog::OnCloseBtnClick() {
  KelmUI::UIStack::Back(ModWindowDialog::Ins(), true);
}

}  // namespace game
