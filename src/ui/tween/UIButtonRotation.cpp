#include "ui/tween/UIButtonRotation.h"

#include "ui/tween/TweenRotation.h"

ENG_REGISTER(game::UIButtonRotation, "UIButtonRotation") {
  t.Field("tweenTarget", &game::UIButtonRotation::tweenTarget);
  t.Field("hover", &game::UIButtonRotation::hover);
  t.Field("pressed", &game::UIButtonRotation::pressed);
  t.Field("duration", &game::UIButtonRotation::duration);
}

namespace game {

void UIButtonRotation::Capture() {
  if (mStarted) return;
  mStarted = true;
  if (!tweenTarget) tweenTarget = &element();
  mRot = tweenTarget->transform().localRotation();
}

void UIButtonRotation::Rotation(const eng::Quat& r) {
  Capture();
  if (eng::Element* target = tweenTarget.get())
    TweenRotation::Begin(*target, duration, r, false)->easeType = EaseType::linear;
}

void UIButtonRotation::OnDisabled() {
  eng::Element* target = tweenTarget.get();
  if (!mStarted || !target) return;
  if (auto* tw = target->GetComponent<TweenRotation>()) {
    tw->set_value(mRot);
    tw->set_enabled(false);
  }
}

void UIButtonRotation::OnPointerEnter(eng::ui::PointerEvent&) {
  Capture();
  Rotation(mRot * eng::QuatFromEuler(hover));
}

void UIButtonRotation::OnPointerExit(eng::ui::PointerEvent&) {
  Capture();
  Rotation(mRot);
}

void UIButtonRotation::OnPointerDown(eng::ui::PointerEvent&) {
  Capture();
  Rotation(mRot * eng::QuatFromEuler(pressed));
}

void UIButtonRotation::OnPointerUp(eng::ui::PointerEvent&) {
  Capture();
  Rotation(mRot);
}

}  // namespace game
