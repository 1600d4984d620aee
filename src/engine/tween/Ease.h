#pragma once
// Ease curves: how a tween's linear time fraction t (0..1) becomes the fraction of the way from the
// start to the end value. The classic in/out families, spring, and a flash that blinks between the
// two ends. Values may leave 0..1 (back, elastic, spring overshoot).
#include <cstdint>

namespace eng {

enum class Ease : int32_t {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,  // the default of every engine tween: a smooth ease-out
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InElastic,
  OutElastic,
  InOutElastic,
  InBack,
  OutBack,
  InOutBack,
  InBounce,
  OutBounce,
  InOutBounce,
  Spring,
  Flash,  // goes back and forth between the ends; an odd number of flashes ends at the end value
};

// The value of the curve between start and end at t, in single precision. Linear and Spring clamp t to
// 0..1; the others take t as it is. Flash makes one flash here; unknown values act as Linear.
float EaseValue(Ease ease, float start, float end, float t);

// The fraction (start 0, end 1) with a flash count for Flash (below 1 counts as 1). The default and
// the linear curve are worked out inline, as nearly every tween uses one of them.
float EaseFactorOf(Ease ease, float t, int flashes);
inline float EaseFactor(Ease ease, float t, int flashes = 1) {
  if (ease == Ease::OutQuad) return 0.f - t * (t - 2.f);  // the same float steps as EaseValue
  if (ease == Ease::Linear) return t < 0.f ? 0.f : (t > 1.f ? 1.f : t);
  return EaseFactorOf(ease, t, flashes);
}

// The bounce at the end of a fall, as the out-bounce curve uses it.
float EaseBounce(float start, float end, float t);

// Interpolates angles in degrees along the shorter way round the circle.
float EaseAngle(float start, float end, float t);

// A decaying wobble that is 0 at t = 0 and t = 1.
float EasePunch(float amplitude, float t);

}  // namespace eng
