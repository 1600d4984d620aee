#pragma once
// Scales its element (local scale, not clamped: overshooting eases overshoot).
#include "engine/Transform.h"
#include "ui/tween/UITweener.h"

namespace game {

class TweenScale : public UITweener {
 public:
  ENG_OBJECT(TweenScale, UITweener)
  eng::Vec3 from{1, 1, 1};
  eng::Vec3 to{1, 1, 1};
  bool updateTable = false;  // kept with the template; nothing reads it

  eng::Vec3 value() { return transform().localScale(); }
  void set_value(const eng::Vec3& s) { transform().set_localScale(s); }

  static TweenScale* Begin(eng::Element& element, float duration, const eng::Vec3& scale);
  void SetStartToCurrentValue() override { from = value(); }
  void SetEndToCurrentValue() override { to = value(); }
  void SetCurrentValueToStart() { set_value(from); }
  void SetCurrentValueToEnd() { set_value(to); }

 protected:
  void OnUpdate(float factor, bool isFinished) override;
};

}  // namespace game
