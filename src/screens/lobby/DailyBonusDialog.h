#pragma once
// The seven-day sign-in dialog. Its screen and claim buttons come with the lobby's screens; opening it
// is here so the sign-in module and the main board already lead to it.
#include "ui/stack/UIBehaviour.h"

namespace game {

class DailyBonusDialog : public KelmUI::UIBehaviour {
 public:
  ENG_OBJECT(DailyBonusDialog, KelmUI::UIBehaviour)

  // Overlays the lobby module with the backdrop and the dialog, no arguments. Without a lobby module
  // it logs and does nothing.
  static void Show();
};

}  // namespace game
