/*
 * Shows a one-button alert through the lobby's UI stack. The Alert overloads settle the caption
 * and end in Show, which hands the texts and action to the overlay; OnUIShowArgs takes the same
 * three values and fills in the template.
 */
#include "screens/common/CommonDialog.h"

#include "core/localization/LocalizedUtil.h"
#include "data/player/GlobalData.h"
#include "engine/Element.h"
#include "engine/Log.h"
#include "engine/ReflectionJson.h"
#include "screens/lobby/LobbyUIMod.h"
#include "ui/stack/UIShowArgs.h"
#include "ui/stack/UIStack.h"

namespace game {

ENG_REGISTER(CommonDialog, "CommonDialog") {
  t.Field("ContentText", &CommonDialog::ContentText)
      .Field("ConfirmText", &CommonDialog::ConfirmText)
      .Field("ConfirmBtn", &CommonDialog::ConfirmBtn);
}
KELMUI_SHOW_ARGS(CommonDialog);

// A function rather than a stored string, so the text is looked up for each alert and not during
// static initialisation.
std::function<std::string()> CommonDialog::GetDefaultConfirmText = [] {
  return LocalizedUtil::T("UI_COMMONDIALOG");
};

const std::vector<std::string> CommonDialog::UINames = {"UI/AlphaBGBlock", "UI/CommonDialog"};

std::string CommonDialog::DefaultConfirmText() {
  // A caller may have replaced the provider with an empty one.
  return GetDefaultConfirmText ? GetDefaultConfirmText() : LocalizedUtil::T("UI_COMMONDIALOG");
}

void CommonDialog::Alert(const std::string& content, Action confirmAction) {
  Alert(content, DefaultConfirmText(), std::move(confirmAction));
}

// An empty caption is passed on as it is, not replaced by the default, and hides the button row.
void CommonDialog::Alert(const std::string& content, const std::string& confirmText, Action confirmAction) {
  Show(content, confirmText, std::move(confirmAction));
}

void CommonDialog::Show(const std::string& content, const std::string& confirmText, Action confirmAction) {
  LobbyUIMod* mod = LobbyUIMod::Ins();
  // On this path confirmAction is dropped without being run.
  if (!mod) {
    eng::Log::Error("CommonDialog", "no lobby UI module to show the alert \"" + content + "\" on");
    return;
  }
  mod->Overlay(UINames, KelmUI::Args(content, confirmText, std::move(confirmAction)));
}

void CommonDialog::OnUIShowArgs(const std::string& content, const std::string& confirmText,
                                const Action& confirmAction) {
  if (eng::ui::Text* text = ContentText.get()) {
    text->element().SetActive(!content.empty());
    text->text = content;
  }
  if (eng::ui::Text* caption = ConfirmText.get()) caption->text = confirmText;
  eng::ui::Button* button = ConfirmBtn.get();
  if (!button) {
    eng::Log::Error("CommonDialog", "the alert template has no confirm button");
    return;
  }
  // The whole row is switched, not just the button; a button without a parent stands in for its
  // own row.
  eng::Element* row = button->element().parent() ? button->element().parent() : &button->element();
  row->SetActive(!confirmText.empty());

  // Pooled or not, the button must carry exactly this alert's action.
  button->onClick.RemoveAllListeners();
  // The action is captured by value because the parameter is only a reference. Back is called
  // first, so it is not aimed at a dialog that the action opens.
  button->onClick.AddListener([confirmAction] {
    KelmUI::UIStack::Back(GlobalData::GetCutUiMod(), true);
    if (confirmAction) confirmAction();
  });
}

}  // namespace game
