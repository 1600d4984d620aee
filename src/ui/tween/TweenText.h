#pragma once
// Counts a number up or down in the element's text label, with `digits` decimals (0 to 15).
#include "engine/ui/Text.h"
#include "ui/tween/UITweener.h"

namespace game {

class TweenText : public UITweener {
 public:
  ENG_OBJECT(TweenText, UITweener)
  float from = 0;
  float to = 0;
  int digits = 0;

  // The last value worked out; writing it does not touch the text.
  float value() const { return mValue; }
  void set_value(float v) { mValue = v; }

  static TweenText* Begin(eng::ui::Text& label, float duration, float delay, float from, float to);
  // `v` rounded to `digits` decimals (halves to even) in its shortest decimal form: "12", "12.5".
  static std::string Format(double v, int digits);

 protected:
  void OnUpdate(float factor, bool isFinished) override;

 private:
  float mValue = 0;
};

}  // namespace game
