/*
 * Turns pointer events and interactability into one state per widget and shows that state by
 * tinting a graphic. The pointer handlers record two flags and then call ApplyTransition, which
 * also runs each late frame so that changes without an event show up. ApplyTransition derives the
 * state, and rewrites the graphic if the state, the graphic or its colour has changed. RestoreTint
 * undoes this on disable or when the target changes. Button sends clicks and calls from code
 * through the same check in Press.
 */
#include "engine/ui/Selectable.h"

#include "engine/ReflectionJson.h"
#include "engine/ui/Canvas.h"

namespace eng::ui {

ENG_REGISTER(Selectable, "Selectable") {
  t.Field("interactable", &Selectable::interactable)
      .Field("targetGraphic", &Selectable::targetGraphic)
      .Field("transition", &Selectable::transition)
      .Field("normalColor", &Selectable::normalColor)
      .Field("highlightedColor", &Selectable::highlightedColor)
      .Field("pressedColor", &Selectable::pressedColor)
      .Field("disabledColor", &Selectable::disabledColor);
}
ENG_REGISTER(Button, "Button") {
  t.Field("onClick", &Button::onClick).Method("Press", &Button::Press);
}

namespace {
const struct SelectableEnumNames {
  SelectableEnumNames() { RegisterEnum<Selectable::Transition>({{"None", 0}, {"ColorTint", 1}}); }
} g_enumNames;
}  // namespace

bool Selectable::IsInteractable() const {
  return interactable && GroupsInteractable(element());
}

// The order of the tests is the priority: a pressed widget that stops being interactable reads
// Disabled, and a press outranks hovering.
Selectable::State Selectable::currentState() const {
  if (!IsInteractable()) return State::Disabled;
  if (pointerDown_) return State::Pressed;
  if (pointerInside_) return State::Highlighted;
  return State::Normal;
}

void Selectable::OnPointerDown(PointerEvent& e) {
  if (e.button != 0) return;
  pointerDown_ = true;
  ApplyTransition();
}

void Selectable::OnPointerUp(PointerEvent& e) {
  if (e.button != 0) return;
  pointerDown_ = false;
  ApplyTransition();
}

void Selectable::OnPointerEnter(PointerEvent&) {
  pointerInside_ = true;
  ApplyTransition();
}

void Selectable::OnPointerExit(PointerEvent&) {
  pointerInside_ = false;
  ApplyTransition();
}

void Selectable::OnEnabled() {
  ApplyTransition(true);
}

void Selectable::OnDisabled() {
  // Both flags are cleared so that a widget disabled mid-press does not come back pressed.
  pointerInside_ = false;
  pointerDown_ = false;
  RestoreTint();
}

void Selectable::OnLateFrame() {
  ApplyTransition();
}

Color Selectable::TintFor(State s) const {
  switch (s) {
    case State::Highlighted:
      return highlightedColor;
    case State::Pressed:
      return pressedColor;
    case State::Disabled:
      return disabledColor;
    case State::Normal:
      break;
  }
  return normalColor;
}

void Selectable::RestoreTint() {
  // The own colour goes back only if the graphic still shows the applied tint; a colour set by
  // game code since then is left alone.
  if (Graphic* g = tinted_.get(); g && g->color == appliedColor_) g->color = ownColor_;
  tinted_.reset();
}

void Selectable::ApplyTransition(bool force) {
  Graphic* g = transition == Transition::ColorTint ? targetGraphic.get() : nullptr;
  // Runs before the null check, so switching the transition to None or clearing the target also
  // removes the old tint.
  if (g != tinted_.get()) RestoreTint();
  if (!g) return;
  if (!tinted_ || g->color != appliedColor_) {
    // First tint, or game code set a colour of its own since.
    ownColor_ = g->color;
    tinted_ = Ref<Graphic>(g);
    force = true;
  }
  const State s = currentState();
  // Only on a change, so the graphic is not rewritten every frame.
  if (!force && s == appliedState_) return;
  const Color t = TintFor(s);
  // Multiplied from the own colour, never from the current one, so tints do not pile up: an own
  // red of 0.5 with a pressed tint of 0.78 gives 0.39.
  appliedColor_ = {ownColor_.r * t.r, ownColor_.g * t.g, ownColor_.b * t.b, ownColor_.a * t.a};
  appliedState_ = s;
  g->color = appliedColor_;
}

void Button::OnPointerClick(PointerEvent& e) {
  if (e.button != 0) return;
  Press();
}

void Button::Press() {
  if (!activeAndEnabled() || !IsInteractable()) return;
  onClick.Invoke();
}

}  // namespace eng::ui
