#pragma once
// The level-failed dialog. Its screen and buttons come with the level result screens; opening it is
// here so the game-over paths already lead to it.
#include "ui/stack/UIBehaviour.h"

namespace game {

class LevelFailDialog : public KelmUI::UIBehaviour {
 public:
  ENG_OBJECT(LevelFailDialog, KelmUI::UIBehaviour)

  // Overlays the level's dialog module with the backdrop and the dialog; the flag is the dialog's one
  // show argument (true after game over, false after a missed side goal).
  static void Show(bool finishSecondGoal);
};

}  // namespace game
