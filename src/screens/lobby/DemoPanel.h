#pragma once
// The start screen shown until the real lobby exists: a button that counts its clicks on a label, and one
// that opens the sample dialog on the screen's UI module.
#include "engine/Component.h"
#include "engine/ui/Text.h"

namespace game {

class DemoPanel : public eng::Behaviour {
 public:
  ENG_OBJECT(DemoPanel, eng::Behaviour)
  eng::Ref<eng::ui::Text> label;
  int clicks = 0;
  void OnButtonClick();
  void OnDialogButtonClick();
};

}  // namespace game
