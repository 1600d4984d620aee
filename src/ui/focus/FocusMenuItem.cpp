/*
 * Keeps this component in the manager's MenuItems while enabled, so that the last one enabled
 * receives the Menu key and clicks its element.
 */
#include "ui/focus/FocusMenuItem.h"

#include <algorithm>

#include "ui/focus/FocusManager.h"

ENG_REGISTER(game::FocusMenuItem, "FocusMenuItem") {}

namespace game {

void FocusMenuItem::OnEnabled() {
  FocusManager::Ins()->MenuItems.push_back(this);
}

void FocusMenuItem::OnDisabled() {
  // Existing, not Ins: disabling during teardown must not create a new manager.
  if (FocusManager* m = FocusManager::Existing())
    std::erase_if(m->MenuItems, [this](const eng::Ref<FocusMenuItem>& r) { return r.raw() == this; });
}

void FocusMenuItem::OnMenu() {
  FocusManager::SendClickMessage(element());
}

}  // namespace game
