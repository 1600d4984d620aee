/*
 * Takes a copy of the field's text on focus, then each frame either writes it back or, during
 * editing, refreshes the copy.
 */
#include "ui/focus/FocusInputItem.h"

#include "engine/ReflectionJson.h"

ENG_REGISTER(game::FocusInputItem, "FocusInputItem") {
  t.Field("inputItem", &game::FocusInputItem::inputItem);
}

namespace game {

void FocusInputItem::OnCreated() {
  // The base call must stay: it adds the scene listener that registers the item again.
  FocusItem::OnCreated();
  if (!inputItem) inputItem = element().GetComponent<eng::ui::TextInput>();
}

void FocusInputItem::OnFocused() {
  FocusItem::OnFocused();
  isFoucsed = true;
  if (eng::ui::TextInput* field = inputItem.get()) strInput = field->text();
}

void FocusInputItem::OnLostFocuse() {
  FocusItem::OnLostFocuse();
  isFoucsed = false;
}

void FocusInputItem::OnFrame() {
  if (!isFoucsed) return;
  eng::ui::TextInput* field = inputItem.get();
  if (!field) return;
  if (!field->isFocused())
    field->set_text(strInput);
  else
    strInput = field->text();
}

}  // namespace game
