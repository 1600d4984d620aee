#pragma once
// The one-button alert of the lobby: a message, a caption and an action that runs once the dialog has
// closed. Texts come in already localised; there is no cancel path.
#include <functional>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "ui/stack/UIBehaviour.h"

namespace game {

class CommonDialog : public KelmUI::UIBehaviour {
 public:
  ENG_OBJECT(CommonDialog, KelmUI::UIBehaviour)
  using Action = std::function<void()>;

  // The caption used when none is given: the localised "UI_COMMONDIALOG" until replaced.
  static std::function<std::string()> GetDefaultConfirmText;
  // A blocking backdrop, then the dialog.
  static const std::vector<std::string> UINames;

  eng::Ref<eng::ui::Text> ContentText;  // may be absent from the template
  eng::Ref<eng::ui::Text> ConfirmText;
  eng::Ref<eng::ui::Button> ConfirmBtn;  // its parent element is the button row

  static void Alert(const std::string& content, Action confirmAction = nullptr);
  static void Alert(const std::string& content, const std::string& confirmText, Action confirmAction);
  // Overlays the dialog on the lobby's module; logged and skipped when there is none.
  static void Show(const std::string& content, const std::string& confirmText, Action confirmAction);

  void OnUIShowArgs(const std::string& content, const std::string& confirmText, const Action& confirmAction);

 private:
  static std::string DefaultConfirmText();
};

}  // namespace game
