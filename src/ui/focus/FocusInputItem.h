#pragma once
// A focusable text field: while it has the focus and is not being edited, the field keeps the text it
// had when focused or when editing last changed it.
#include <string>

#include "engine/ui/TextInput.h"
#include "ui/focus/FocusItem.h"

namespace game {

class FocusInputItem : public FocusItem {
 public:
  ENG_OBJECT(FocusInputItem, FocusItem)
  eng::Ref<eng::ui::TextInput> inputItem;  // the field on its element when not set
  std::string strInput;
  bool isFoucsed = false;

  void OnFocused() override;
  void OnLostFocuse() override;
  void OnFrame() override;

 protected:
  void OnCreated() override;
};

}  // namespace game
