/*
 * On a click, sets the target's active flag to `state`; with no target the click does nothing.
 */
#include "ui/tween/UIButtonActivate.h"

#include "engine/ReflectionJson.h"

ENG_REGISTER(game::UIButtonActivate, "UIButtonActivate") {
  t.Field("target", &game::UIButtonActivate::target);
  t.Field("state", &game::UIButtonActivate::state);
}

namespace game {

void UIButtonActivate::OnPointerClick(eng::ui::PointerEvent&) {
  if (eng::Element* e = target.get()) e->SetActive(state);
}

}  // namespace game
