/*
 * A page on the lobby module that counts the dialogs opened from it and writes the count to its
 * status line when it resumes. The count starts again at each show.
 */
#include "screens/lobby/DemoBoard.h"

#include <string>

#include "engine/ReflectionJson.h"
#include "screens/lobby/DemoDialog.h"
#include "screens/lobby/LobbyUIMod.h"

namespace game {

ENG_REGISTER(DemoBoard, "DemoBoard") {
  t.Field("status", &DemoBoard::status)
      .Method("OnDialogClick", &DemoBoard::OnDialogClick)
      .Method("OnBackClick", &DemoBoard::OnBackClick);
}

bool DemoBoard::Show() {
  LobbyUIMod* mod = LobbyUIMod::Ins();
  if (!mod) return false;
  return mod->Cover({"UI/Demo/DemoBoard"}, false) != nullptr;
}

void DemoBoard::OnUIShow(const KelmUI::UIArgs& args) {
  UIBehaviour::OnUIShow(args);
  // A page that is reused would otherwise carry on from its last count.
  dialogsOpened = 0;
  if (eng::ui::Text* t = status.get()) t->text = "This page covers the one below";
}

void DemoBoard::OnUIResume(bool fromCover) {
  UIBehaviour::OnUIResume(fromCover);
  if (eng::ui::Text* t = status.get())
    t->text = "Dialogs opened on this page: " + std::to_string(dialogsOpened);
}

// The dialog is told the count with itself included: after 2 dialogs it shows 3, and the field
// becomes 3 only if the dialog did open.
void DemoBoard::OnDialogClick() {
  // The lighter backdrop: the page stays readable under the dialog.
  if (DemoDialog::Show("Dialogs opened on this page: ", dialogsOpened + 1, "UI/AlphaBG")) ++dialogsOpened;
}

void DemoBoard::OnBackClick() {
  KelmUI::UIStack::Back(LobbyUIMod::Ins(), true);
}

}  // namespace game
