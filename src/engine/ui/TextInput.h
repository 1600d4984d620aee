#pragma once
// A one-line text field: a click selects it and starts text input; typed text is appended each
// frame, Backspace removes the last character, Return or losing the selection ends editing.
#include <string>

#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace eng::ui {

class TextInput : public Selectable, public IPointerClick {
 public:
  ENG_OBJECT(TextInput, Selectable)
  enum class ContentType { Standard, Password };

  Ref<Text> textComponent;
  Ref<Graphic> placeholder;  // enabled while the text is empty
  ContentType contentType = ContentType::Standard;
  int characterLimit = 0;               // in code points; 0 is no limit
  UIEvent<std::string> onValueChanged;  // every change of the text
  UIEvent<std::string> onEndEdit;       // editing ended (Return or deselection)

  const std::string& text() const { return text_; }
  // Cut to the character limit; onValueChanged when it changed.
  void set_text(std::string t) { Set(std::move(t), true); }
  void SetTextWithoutNotify(std::string t) { Set(std::move(t), false); }

  bool isFocused() const { return focused_; }
  // Starts or ends editing directly; ending sends onEndEdit.
  void ActivateInput();
  void DeactivateInput();

  void OnPointerClick(PointerEvent& e) override;
  void OnSelect(SelectionEvent& e) override;
  void OnDeselect(SelectionEvent& e) override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnFrame() override;

 private:
  void Set(std::string t, bool notify);
  void UpdateLabel();
  std::string text_;
  bool focused_ = false;
  uint64_t focusFrame_ = 0;
};

}  // namespace eng::ui
