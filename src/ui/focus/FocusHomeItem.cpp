/*
 * Keeps itself in the manager's HomeItems from enable to disable and clicks its element on Home.
 */
#include "ui/focus/FocusHomeItem.h"

#include <algorithm>

#include "ui/focus/FocusManager.h"

ENG_REGISTER(game::FocusHomeItem, "FocusHomeItem") {}

namespace game {

void FocusHomeItem::OnEnabled() {
  FocusManager::Ins()->HomeItems.push_back(this);
}

void FocusHomeItem::OnDisabled() {
  if (FocusManager* m = FocusManager::Existing())
    std::erase_if(m->HomeItems, [this](const eng::Ref<FocusHomeItem>& r) { return r.raw() == this; });
}

// Unlike FocusCancelItem, this does not ask ClickEnable first.
void FocusHomeItem::OnHome() {
  FocusManager::SendClickMessage(element());
}

}  // namespace game
