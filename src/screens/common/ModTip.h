#pragma once
// The UI module that hosts the toast; it lives in the boot scene for the whole run, above every scene's
// own modules.
#include "ui/stack/UIMod.h"

namespace game {

class ModTip : public KelmUI::UIMod<ModTip> {
 public:
  ENG_OBJECT(ModTip, KelmUI::UIMod<ModTip>)
};

}  // namespace game
