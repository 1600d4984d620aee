/*
 * Joins the game-over message when the level starts and leaves it when disabled, with one flag
 * keeping the two in step. Game over leads to the level-failed dialog, the pause button to the
 * pause dialog.
 */
#include "screens/restaurant/ModWindowDialog.h"

#include "core/messaging/Messenger.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "screens/restaurant/LevelFailDialog.h"
#include "screens/restaurant/PauseDialog.h"

namespace game {

ENG_REGISTER(ModWindowDialog, "ModWindowDialog") {
  t.Method("OnPauseBtnClick", &ModWindowDialog::OnPauseBtnClick);
}

void ModWindowDialog::OnInit() {
  if (listening_) return;  // a second start of the level must not open the dialog twice
  listening_ = true;
  Messenger::AddListener(MessageId::Message_GameOver, this, &ModWindowDialog::OnGameOver);
}

void ModWindowDialog::OnDisabled() {
  if (listening_) {
    // Cleared so that a later OnInit can join the message again.
    listening_ = false;
    Messenger::RemoveListener(MessageId::Message_GameOver, this, &ModWindowDialog::OnGameOver);
  }
  KelmUI::UIMod<ModWindowDialog>::OnDisabled();
}

void ModWindowDialog::OnGameOver() {
  LevelFailDialog::Show(true);
}

void ModWindowDialog::OnPauseBtnClick() {
  // The scale stays at 0 while the dialog is open; PauseDialog::GoOn sets it back to 1.
  eng::Time::set_timeScale(0);
  PauseDialog::Show();
}

void ModWindowDialog::CutBattleOver() {
  eng::Log::Info("ModWindowDialog", "弹出时间不足，人数不足等窗口");
}

void ModWindowDialog::CutBattleOverClose() {
  eng::Log::Info("ModWindowDialog", "快结束了,");
}

}  // namespace game
