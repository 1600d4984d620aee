/*
 * Gives the shared button feedback its position poses, each an offset added to the captured rest
 * position, and moves to them with a linear position tween.
 */
#include "ui/tween/UIButtonOffset.h"

#include "engine/ReflectionJson.h"

ENG_REGISTER(game::UIButtonOffset, "UIButtonOffset") {
  t.Field("tweenTarget", &game::UIButtonOffset::tweenTarget);
  t.Field("hover", &game::UIButtonOffset::hover);
  t.Field("pressed", &game::UIButtonOffset::pressed);
  t.Field("duration", &game::UIButtonOffset::duration);
}

namespace game {

eng::Vec3 UIButtonOffset::ReadRest(eng::Element& target) const {
  const eng::Transform& t = target.transform();
  // The anchored position has no z of its own, so z comes from the transform.
  if (const eng::RectTransform* rt = target.rectTransform())
    return {rt->anchoredPosition.x, rt->anchoredPosition.y, t.localPosition().z};
  return t.localPosition();
}

eng::Vec3 UIButtonOffset::HoverPose() const {
  return rest_ + hover;
}

eng::Vec3 UIButtonOffset::PressedPose() const {
  // Added to rest, not to the present position, so quick presses do not add up: (100, 50, 0) gives
  // (102, 48, 0) by default.
  return rest_ + pressed;
}

void UIButtonOffset::Begin(eng::Element& target, const eng::Vec3& pose) const {
  TweenPosition::Begin(target, duration, pose, false)->easeType = EaseType::linear;
}

}  // namespace game
