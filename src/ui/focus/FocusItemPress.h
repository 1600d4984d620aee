#pragma once
// A focusable item that repeats its click while OK is held: the first after needWaitforSec, then
// perSec a second, on game time. A short tap clicks once, on release.
#include "engine/Routine.h"
#include "ui/focus/FocusItem.h"

namespace game {

class FocusItemPress : public FocusItem {
 public:
  ENG_OBJECT(FocusItemPress, FocusItem)
  float needWaitforSec = 0.3f;
  int perSec = 15;
  bool isDown = false;       // a repetition has clicked since the press
  bool isInvoking = false;   // the repetition is scheduled
  bool isLoseFocus = false;  // lost the focus: a late repetition must not click

  void OnPointerDown() override;
  void OnPointerUp() override;
  void OnLostFocuse() override;
  // One click of the repetition.
  void OnDown();

 private:
  void CancelRepeat();
  eng::InvokeId repeat_ = 0;
};

}  // namespace game
