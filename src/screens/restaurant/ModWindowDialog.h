#pragma once
// The level scene's dialog module: the level's dialogs open on it and close with its Back, and it
// answers the game-over message with the level-failed dialog.
#include "ui/stack/UIMod.h"

namespace game {

class ModWindowDialog : public KelmUI::UIMod<ModWindowDialog> {
 public:
  ENG_OBJECT(ModWindowDialog, KelmUI::UIMod<ModWindowDialog>)

  // Called by the level scene's root when the level starts.
  void OnInit();
  // Bound to the level's pause button: game time stops before the dialog opens.
  void OnPauseBtnClick();
  void CutBattleOver();
  void CutBattleOverClose();

 protected:
  void OnDisabled() override;

 private:
  void OnGameOver();
  bool listening_ = false;
};

}  // namespace game
