/*
 * Lists this component with the manager while enabled; a non-empty list is what makes BackRule
 * compare roots.
 */
#include "ui/focus/FocusShieldCancelItem.h"

#include <algorithm>

#include "ui/focus/FocusManager.h"

ENG_REGISTER(game::FocusShieldCancelItem, "FocusShieldCancelItem") {}

namespace game {

void FocusShieldCancelItem::OnEnabled() {
  FocusManager::Ins()->ShieldCancelItems.push_back(this);
}

void FocusShieldCancelItem::OnDisabled() {
  // Existing avoids creating a manager just to leave its list.
  if (FocusManager* m = FocusManager::Existing())
    std::erase_if(m->ShieldCancelItems,
                  [this](const eng::Ref<FocusShieldCancelItem>& r) { return r.raw() == this; });
}

}  // namespace game
