#pragma once
// Drives the value of the element's slider. A value above 1 (with NeedCarry, of 1 or more) shows its
// fractional part, so a bar can fill several times over.
#include "engine/ui/Slider.h"
#include "ui/tween/UITweener.h"

namespace game {

class TweenSlider : public UITweener {
 public:
  ENG_OBJECT(TweenSlider, UITweener)
  float from = 0;
  float to = 0;
  bool NeedCarry = false;

  // The last value worked out; writing it does not touch the slider.
  float value() const { return mValue; }
  void set_value(float v) { mValue = v; }

  static TweenSlider* Begin(eng::ui::Slider& slider, float duration, float delay, float from, float to);

 protected:
  void OnUpdate(float factor, bool isFinished) override;

 private:
  void Write(float v);
  float mValue = 0;
  bool mWarnedNegative = false;
};

}  // namespace game
