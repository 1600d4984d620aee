/*
 * Edits a single line of text while focused and mirrors it into a label and a placeholder.
 * Selection or a click leads to ActivateInput, OnFrame then applies the frame's keys and typed
 * text, and Return, deselection or disabling ends in DeactivateInput, which reports the final
 * text. Set enforces the limit, skips unchanged text and refreshes the label before notifying.
 */
#include "engine/ui/TextInput.h"

#include "engine/ReflectionJson.h"
#include "engine/input/Input.h"

namespace eng::ui {

ENG_REGISTER(TextInput, "TextInput") {
  t.Field("textComponent", &TextInput::textComponent)
      .Field("placeholder", &TextInput::placeholder)
      .Field("contentType", &TextInput::contentType)
      .Field("characterLimit", &TextInput::characterLimit)
      .Field("onValueChanged", &TextInput::onValueChanged)
      .Field("onEndEdit", &TextInput::onEndEdit)
      .Property("text", &TextInput::text, &TextInput::SetTextWithoutNotify)
      .Method("ActivateInput", &TextInput::ActivateInput)
      .Method("DeactivateInput", &TextInput::DeactivateInput);
}

namespace {
const struct TextInputEnumNames {
  TextInputEnumNames() { RegisterEnum<TextInput::ContentType>({{"Standard", 0}, {"Password", 1}}); }
} g_enumNames;

// Typed text without control characters: the field is one line and Return ends editing.
std::string Printable(std::string_view s) {
  std::string out;
  // The cast matters where char is signed: bytes of multi-byte UTF-8 characters would be negative
  // and get dropped.
  for (char c : s)
    if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f) out.push_back(c);
  return out;
}
}  // namespace

void TextInput::Set(std::string t, bool notify) {
  // Zero or a negative limit means no limit; the count is in code points, not bytes.
  if (characterLimit > 0 && Utf8Length(t) > static_cast<size_t>(characterLimit))
    t = Utf8Prefix(t, static_cast<size_t>(characterLimit));
  if (t == text_) return;
  text_ = std::move(t);
  UpdateLabel();
  if (notify) onValueChanged.Invoke(text_);
}

void TextInput::UpdateLabel() {
  // One asterisk per code point, so a two-byte letter does not show as two characters.
  if (Text* label = textComponent.get())
    label->text = contentType == ContentType::Password ? std::string(Utf8Length(text_), '*') : text_;
  if (Graphic* p = placeholder.get()) p->set_enabled(text_.empty());
}

void TextInput::ActivateInput() {
  if (focused_ || !activeAndEnabled() || !IsInteractable()) return;
  focused_ = true;
  // What was typed before this frame's click belongs to whatever had focus then.
  focusFrame_ = Time::frameCount();
  Input::StartTextInput();
}

void TextInput::DeactivateInput() {
  if (!focused_) return;
  // Cleared before the event, so a handler that calls DeactivateInput again returns at once and
  // does not report twice.
  focused_ = false;
  Input::StopTextInput();
  onEndEdit.Invoke(text_);
}

void TextInput::OnPointerClick(PointerEvent& e) {
  if (e.button != 0 || !activeAndEnabled() || !IsInteractable()) return;
  EventSystem* es = e.eventSystem ? e.eventSystem : EventSystem::current();
  if (es) es->SetSelected(&element());
  // Already selected (editing ended with Return): selecting again sends nothing, so start here.
  ActivateInput();
}

void TextInput::OnSelect(SelectionEvent&) {
  ActivateInput();
}

void TextInput::OnDeselect(SelectionEvent&) {
  DeactivateInput();
}

void TextInput::OnEnabled() {
  Selectable::OnEnabled();
  Set(text_, false);  // a limit set after the text still applies
  // Needed although Set updates the label too, because Set returns early when the text already
  // fits.
  UpdateLabel();
}

void TextInput::OnDisabled() {
  // Ends editing first, so text input is stopped and onEndEdit still fires when a focused field is
  // disabled.
  DeactivateInput();
  Selectable::OnDisabled();
}

void TextInput::OnFrame() {
  if (!focused_ || Time::frameCount() == focusFrame_) return;
  std::string t = text_;
  // Backspace is applied before the typed text, so at the limit it makes room for a character
  // typed in the same frame.
  if (Input::GetKeyDown(KeyCode::Backspace) && !t.empty()) t = Utf8Prefix(t, Utf8Length(t) - 1);
  std::string typed = Printable(Input::textInput());
  if (characterLimit > 0) {
    const size_t have = Utf8Length(t), limit = static_cast<size_t>(characterLimit);
    // With a limit of 5 and 4 present, typing "abc" adds "a". Testing have >= limit first keeps
    // the unsigned subtraction from wrapping.
    typed = have >= limit ? std::string() : Utf8Prefix(typed, limit - have);
  }
  t += typed;
  set_text(std::move(t));
  // Checked last, so text typed in the same frame as Return is applied before editing ends.
  if (Input::GetKeyDown(KeyCode::Return)) DeactivateInput();
}

}  // namespace eng::ui
