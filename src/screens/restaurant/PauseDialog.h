#pragma once
// The pause dialog. Its screen and buttons come with the level's pause and exit screens; opening it is
// here so the pause button already leads to it.
#include "ui/stack/UIBehaviour.h"

namespace game {

class PauseDialog : public KelmUI::UIBehaviour {
 public:
  ENG_OBJECT(PauseDialog, KelmUI::UIBehaviour)

  // Covers the level's page with the backdrop and the dialog, keeping the page underneath.
  static void Show();
};

}  // namespace game
