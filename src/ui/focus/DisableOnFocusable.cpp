/*
 * Applies the inverse of the manager's Enable() to its own element in OnEnabled.
 */
#include "ui/focus/DisableOnFocusable.h"

#include "engine/Element.h"
#include "ui/focus/FocusManager.h"

ENG_REGISTER(game::DisableOnFocusable, "DisableOnFocusable") {}

namespace game {

void DisableOnFocusable::OnEnabled() {
  element().SetActive(!FocusManager::Ins()->Enable());
}

}  // namespace game
