#include "ui/tween/UIButtonOffset.h"

#include "ui/tween/TweenPosition.h"

ENG_REGISTER(game::UIButtonOffset, "UIButtonOffset") {
  t.Field("tweenTarget", &game::UIButtonOffset::tweenTarget);
  t.Field("hover", &game::UIButtonOffset::hover);
  t.Field("pressed", &game::UIButtonOffset::pressed);
  t.Field("duration", &game::UIButtonOffset::duration);
}

namespace game {

void UIButtonOffset::Capture() {
  if (mStarted) return;
  mStarted = true;
  if (!tweenTarget) tweenTarget = &element();
  eng::Transform& t = tweenTarget->transform();
  if (eng::RectTransform* rt = tweenTarget->rectTransform())
    mPos = {rt->anchoredPosition.x, rt->anchoredPosition.y, t.localPosition().z};
  else
    mPos = t.localPosition();
}

void UIButtonOffset::Offset(const eng::Vec3& p) {
  Capture();
  if (eng::Element* target = tweenTarget.get())
    TweenPosition::Begin(*target, duration, p, false)->easeType = EaseType::linear;
}

void UIButtonOffset::OnDisabled() {
  eng::Element* target = tweenTarget.get();
  if (!mStarted || !target) return;
  if (auto* tw = target->GetComponent<TweenPosition>()) {
    tw->set_value(mPos);
    tw->set_enabled(false);
  }
}

void UIButtonOffset::OnPointerEnter(eng::ui::PointerEvent&) {
  Capture();
  Offset(mPos + hover);
}

void UIButtonOffset::OnPointerExit(eng::ui::PointerEvent&) {
  Capture();
  Offset(mPos);
}

void UIButtonOffset::OnPointerDown(eng::ui::PointerEvent&) {
  Capture();
  Offset(mPos + pressed);
}

void UIButtonOffset::OnPointerUp(eng::ui::PointerEvent&) {
  Capture();
  Offset(mPos);
}

}  // namespace game
