/*
 * Applies the manager's Enable() state directly to its own element in OnEnabled.
 */
#include "ui/focus/EnableOnFocusable.h"

#include "engine/Element.h"
#include "ui/focus/FocusManager.h"

ENG_REGISTER(game::EnableOnFocusable, "EnableOnFocusable") {}

namespace game {

void EnableOnFocusable::OnEnabled() {
  element().SetActive(FocusManager::Ins()->Enable());
}

}  // namespace game
