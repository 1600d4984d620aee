#pragma once
// Asks whether to leave the running level. It lies over the pause dialog: OK costs one stamina point
// and returns to the lobby, close goes back to the pause dialog.
#include "engine/Object.h"
#include "engine/ui/Text.h"
#include "ui/stack/UIBehaviour.h"

namespace game {

class ExitConfirmDialog : public KelmUI::UIBehaviour {
 public:
  ENG_OBJECT(ExitConfirmDialog, KelmUI::UIBehaviour)

  static constexpr const char* kLobbyScene = "Lobby";

  eng::Ref<eng::ui::Text> LevelIndexText;

  // Overlays the backdrop and the dialog on the level's dialog module.
  static void Show();

  void OnUIShow(const KelmUI::UIArgs& args) override;

  // Leaves the level. Game time stays stopped until the lobby starts it again.
  void OnOkBtnClick();
  void OnCloseBtnClick();
};

}  // namespace game
