#pragma once
// The start screen's UI module: the sample dialog and page open on it until the real lobby exists.
#include "ui/stack/UIMod.h"

namespace game {

class DemoUIMod : public KelmUI::UIMod<DemoUIMod> {
 public:
  ENG_OBJECT(DemoUIMod, KelmUI::UIMod<DemoUIMod>)
};

}  // namespace game
