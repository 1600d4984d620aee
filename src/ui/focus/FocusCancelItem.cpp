/*
 * Keeps itself in the manager's CancelItems from enable to disable, so the list stays in enabling
 * order, and turns a Back release into a click.
 */
#include "ui/focus/FocusCancelItem.h"

#include <algorithm>

#include "engine/Element.h"
#include "engine/ReflectionJson.h"
#include "ui/focus/FocusManager.h"

ENG_REGISTER(game::FocusCancelItem, "FocusCancelItem") {
  t.Field("Root", &game::FocusCancelItem::Root);
}

namespace game {

void FocusCancelItem::OnBackUp() {
  if (FocusManager::Ins()->ClickEnable()) FocusManager::SendClickMessage(element());
}

void FocusCancelItem::FindRoot() {
  if (!Root) Root = element().FindInParents<FocusRoot>();
}

void FocusCancelItem::OnEnabled() {
  FocusManager::Ins()->CancelItems.push_back(this);
  StartRoutine(FindRootLater());
}

void FocusCancelItem::OnDisabled() {
  // Existing() is checked for null, so disabling does nothing when there is no manager.
  if (FocusManager* m = FocusManager::Existing())
    std::erase_if(m->CancelItems, [this](const eng::Ref<FocusCancelItem>& r) { return r.raw() == this; });
}

eng::Routine FocusCancelItem::FindRootLater() {
  co_await eng::Frames{2};
  FindRoot();
}

}  // namespace game
