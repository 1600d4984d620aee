#pragma once
// Moves a button (or `tweenTarget`) by `hover` while the pointer is over it and by `pressed` while it
// is held, back to its rest position on release and leave. A UI element rests at its anchored position,
// the one its position tween writes, so it returns exactly where it was wherever it is anchored.
#include "ui/tween/TweenPosition.h"
#include "ui/tween/UIButtonFeedback.h"

namespace game {

class UIButtonOffset : public UIButtonFeedback<TweenPosition, eng::Vec3> {
 public:
  ENG_OBJECT(UIButtonOffset, eng::Behaviour)
  UIButtonOffset() {
    hover = {0, 0, 0};
    pressed = {2, -2, 0};
    duration = 0.2f;
  }

  const eng::Vec3& restPosition() const { return rest_; }

 protected:
  eng::Vec3 ReadRest(eng::Element& target) const override;
  eng::Vec3 HoverPose() const override;
  eng::Vec3 PressedPose() const override;
  void Begin(eng::Element& target, const eng::Vec3& pose) const override;
};

}  // namespace game
