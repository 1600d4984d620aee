#pragma once
// Turns its element by interpolating Euler angles (so 350 to 10 degrees goes the long way, through
// 180), in world space with `worldSpace`, else locally.
#include "engine/Transform.h"
#include "ui/tween/UITweener.h"

namespace game {

class TweenRotation : public UITweener {
 public:
  ENG_OBJECT(TweenRotation, UITweener)
  eng::Vec3 from{0, 0, 0};  // Euler angles in degrees
  eng::Vec3 to{0, 0, 0};
  bool worldSpace = false;

  eng::Quat value();
  void set_value(const eng::Quat& q);

  static TweenRotation* Begin(eng::Element& element, float duration, const eng::Quat& rot,
                              bool isWorldSpace = false);
  void SetStartToCurrentValue() override { from = eng::EulerFromQuat(value()); }
  void SetEndToCurrentValue() override { to = eng::EulerFromQuat(value()); }
  void SetCurrentValueToStart() { set_value(eng::QuatFromEuler(from)); }
  void SetCurrentValueToEnd() { set_value(eng::QuatFromEuler(to)); }

 protected:
  void OnUpdate(float factor, bool isFinished) override;
};

}  // namespace game
