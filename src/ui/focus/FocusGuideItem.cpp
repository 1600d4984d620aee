/*
 * Replaces the base focus step without calling it, so it clears the toolkit's selection itself.
 */
#include "ui/focus/FocusGuideItem.h"

#include "engine/ui/EventSystem.h"

ENG_REGISTER(game::FocusGuideItem, "FocusGuideItem") {}

namespace game {

void FocusGuideItem::OnFocused() {
  if (OnGetFocus) OnGetFocus();
  if (eng::ui::EventSystem* es = eng::ui::EventSystem::current()) es->SetSelected(nullptr);
}

}  // namespace game
