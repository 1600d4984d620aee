#pragma once
// Turns a button (or `tweenTarget`) by `hover` while the pointer is over it and by `pressed` while it is
// held (Euler angles applied after its rest rotation), back to rest on release and leave.
#include "ui/tween/TweenRotation.h"
#include "ui/tween/UIButtonFeedback.h"

namespace game {

class UIButtonRotation : public UIButtonFeedback<TweenRotation, eng::Quat> {
 public:
  ENG_OBJECT(UIButtonRotation, eng::Behaviour)
  UIButtonRotation() {
    hover = {0, 0, 0};
    pressed = {0, 0, 0};
    duration = 0.2f;
  }

  const eng::Quat& restRotation() const { return rest_; }

 protected:
  eng::Quat ReadRest(eng::Element& target) const override;
  eng::Quat HoverPose() const override;
  eng::Quat PressedPose() const override;
  void Begin(eng::Element& target, const eng::Quat& pose) const override;
};

}  // namespace game
