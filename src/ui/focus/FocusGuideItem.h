#pragma once
// A focusable item that raises its OnGetFocus hook whenever it gets the focus, clicks allowed or not
// (for code that must hear of every focus, not only of the clickable ones).
#include "ui/focus/FocusItem.h"

namespace game {

class FocusGuideItem : public FocusItem {
 public:
  ENG_OBJECT(FocusGuideItem, FocusItem)
  void OnFocused() override;
};

}  // namespace game
