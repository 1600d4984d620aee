#pragma once
// Scales a button (or `tweenTarget`) to `hover` while the pointer is over it and to `pressed` while it
// is held, back to its rest scale on release and leave. The scales are absolute, not relative to rest.
#include "ui/tween/TweenScale.h"
#include "ui/tween/UIButtonFeedback.h"

namespace game {

class UIButtonScale : public UIButtonFeedback<TweenScale, eng::Vec3> {
 public:
  ENG_OBJECT(UIButtonScale, eng::Behaviour)
  UIButtonScale() {
    hover = {1, 1, 1};
    pressed = {0.95f, 0.95f, 0.95f};
    duration = 0.1f;
  }

  const eng::Vec3& restScale() const { return rest_; }

 protected:
  eng::Vec3 ReadRest(eng::Element& target) const override;
  eng::Vec3 HoverPose() const override;
  eng::Vec3 PressedPose() const override;
  void Begin(eng::Element& target, const eng::Vec3& pose) const override;
};

}  // namespace game
