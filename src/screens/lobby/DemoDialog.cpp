/*
 * Shows a line and a count that travel through the UI stack as show arguments, packed by Show and
 * received by OnUIShowArgs. The dialog can cover itself with the sample page, which can open the
 * dialog again.
 */
#include "screens/lobby/DemoDialog.h"

#include "engine/ReflectionJson.h"
#include "screens/lobby/DemoBoard.h"
#include "screens/lobby/LobbyUIMod.h"

namespace game {

ENG_REGISTER(DemoDialog, "DemoDialog") {
  t.Field("message", &DemoDialog::message)
      .Field("status", &DemoDialog::status)
      .Method("OnCloseClick", &DemoDialog::OnCloseClick)
      .Method("OnNextPageClick", &DemoDialog::OnNextPageClick);
}
KELMUI_SHOW_ARGS(DemoDialog);

bool DemoDialog::Show(const std::string& line, int count, const std::string& backdrop) {
  LobbyUIMod* mod = LobbyUIMod::Ins();
  if (!mod) return false;
  // The argument types and their order, a string and then an int, have to agree with the
  // parameters of OnUIShowArgs.
  return mod->Overlay({backdrop, "UI/Demo/DemoDialog"}, KelmUI::Args(line, count)) != nullptr;
}

void DemoDialog::OnUIShowArgs(const std::string& line, int count) {
  if (eng::ui::Text* t = message.get()) t->text = line + std::to_string(count);
}

// fromCover tells the return from a covering page, such as the one OnNextPageClick opens, from
// other resumes.
void DemoDialog::OnUIResume(bool fromCover) {
  UIBehaviour::OnUIResume(fromCover);
  if (eng::ui::Text* t = status.get()) t->text = fromCover ? "Back from the next page" : "Back on top";
}

void DemoDialog::OnCloseClick() {
  KelmUI::UIStack::Back(LobbyUIMod::Ins(), true);
}

void DemoDialog::OnNextPageClick() {
  DemoBoard::Show();
}

}  // namespace game
