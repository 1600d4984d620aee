#include "ui/tween/UIButtonScale.h"

#include "ui/tween/TweenScale.h"

ENG_REGISTER(game::UIButtonScale, "UIButtonScale") {
  t.Field("tweenTarget", &game::UIButtonScale::tweenTarget);
  t.Field("hover", &game::UIButtonScale::hover);
  t.Field("pressed", &game::UIButtonScale::pressed);
  t.Field("duration", &game::UIButtonScale::duration);
}

namespace game {

void UIButtonScale::Capture() {
  if (mStarted) return;
  mStarted = true;
  if (!tweenTarget) tweenTarget = &element();
  mScale = tweenTarget->transform().localScale();
}

void UIButtonScale::Scale(const eng::Vec3& s) {
  Capture();
  if (eng::Element* target = tweenTarget.get())
    TweenScale::Begin(*target, duration, s)->easeType = EaseType::linear;
}

void UIButtonScale::OnDisabled() {
  eng::Element* target = tweenTarget.get();
  if (!mStarted || !target) return;
  if (auto* tw = target->GetComponent<TweenScale>()) {
    tw->set_value(mScale);
    tw->set_enabled(false);
  }
}

void UIButtonScale::OnPointerEnter(eng::ui::PointerEvent&) {
  Scale(hover);
}

void UIButtonScale::OnPointerExit(eng::ui::PointerEvent&) {
  Capture();
  Scale(mScale);
}

void UIButtonScale::OnPointerDown(eng::ui::PointerEvent&) {
  Scale(pressed);
}

void UIButtonScale::OnPointerUp(eng::ui::PointerEvent&) {
  Capture();
  Scale(mScale);
}

}  // namespace game
