#include "ui/tween/TweenSlider.h"

#include <cmath>

#include "engine/Log.h"
#include "engine/ReflectionJson.h"

ENG_REGISTER(game::TweenSlider, "TweenSlider") {
  t.Field("from", &game::TweenSlider::from);
  t.Field("to", &game::TweenSlider::to);
  t.Field("NeedCarry", &game::TweenSlider::NeedCarry);
}

namespace game {

void TweenSlider::Write(float v) {
  // Looked up at every write: the slider may come and go with the screen.
  auto* slider = element().GetComponent<eng::ui::Slider>();
  if (!slider) {
    eng::Log::Error("TweenSlider", "Slider null");
    return;
  }
  if (NeedCarry ? v >= 1 : v > 1) v -= std::floor(v);
  if (v < 0) {
    // A bar cannot show less than empty; said once per run of bad values.
    if (!mWarnedNegative)
      eng::Log::Error("TweenSlider", "slider value " + std::to_string(v) + " below 0 on " + element().Path() +
                                         "; showing an empty bar");
    mWarnedNegative = true;
    v = 0;
  } else {
    mWarnedNegative = false;
  }
  slider->set_value(v);
}

void TweenSlider::OnUpdate(float factor, bool) {
  mValue = from + (to - from) * factor;
  Write(mValue);
}

TweenSlider* TweenSlider::Begin(eng::ui::Slider& slider, float duration, float delay, float from, float to) {
  auto* comp = Prepare<TweenSlider>(slider.element(), duration);
  comp->from = from;
  comp->to = to;
  comp->delay = delay;
  comp->EndIfInstant();
  return comp;
}

}  // namespace game
