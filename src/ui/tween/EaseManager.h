/*
 * Offers the same set of curves in two ways: chosen at run time by an EaseType, or called directly
 * by name when the curve is known in the code. Both ways end in the same engine evaluation and
 * keep no state, so calls may come in any order.
 */
#pragma once
// The ease curves of the tween components by type, and each curve by name (start, end, value).
#include "ui/tween/EaseType.h"

namespace game {

// Has only static functions, so no instance is needed.
class EaseManager {
 public:
  // The value of curve `type` between start and end at t.
  static float EasingFromType(float start, float end, float t, EaseType type);

  // From here to easeInOutElastic the functions follow the order of EaseType, one for each type
  // except punch. The progress is passed on as given, with no clamping in this class.
  static float easeInQuad(float start, float end, float value);
  static float easeOutQuad(float start, float end, float value);
  static float easeInOutQuad(float start, float end, float value);
  static float easeInCubic(float start, float end, float value);
  static float easeOutCubic(float start, float end, float value);
  static float easeInOutCubic(float start, float end, float value);
  static float easeInQuart(float start, float end, float value);
  static float easeOutQuart(float start, float end, float value);
  static float easeInOutQuart(float start, float end, float value);
  static float easeInQuint(float start, float end, float value);
  static float easeOutQuint(float start, float end, float value);
  static float easeInOutQuint(float start, float end, float value);
  static float easeInSine(float start, float end, float value);
  static float easeOutSine(float start, float end, float value);
  static float easeInOutSine(float start, float end, float value);
  static float easeInExpo(float start, float end, float value);
  static float easeOutExpo(float start, float end, float value);
  static float easeInOutExpo(float start, float end, float value);
  static float easeInCirc(float start, float end, float value);
  static float easeOutCirc(float start, float end, float value);
  static float easeInOutCirc(float start, float end, float value);
  // With start 10, end 20 and value 0.25 the result is 12.5. This is also the curve EasingFromType
  // falls back to for a type it does not know.
  static float linear(float start, float end, float value);
  static float spring(float start, float end, float value);
  static float easeInBounce(float start, float end, float value);
  static float easeOutBounce(float start, float end, float value);
  static float easeInOutBounce(float start, float end, float value);
  static float easeInBack(float start, float end, float value);
  static float easeOutBack(float start, float end, float value);
  static float easeInOutBack(float start, float end, float value);
  static float easeInElastic(float start, float end, float value);
  static float easeOutElastic(float start, float end, float value);
  static float easeInOutElastic(float start, float end, float value);

  // Angles in degrees along the shorter way round the circle.
  static float clerp(float start, float end, float value);
  // A decaying wobble, 0 at 0 and 1.
  static float punch(float amplitude, float value);
};

}  // namespace game
