#pragma once
// Float to int the way the width and height tweens need it: never undefined for any float.
#include <cmath>
#include <limits>

namespace game {

struct WholeUnits {
  // Toward zero; out of range is held at the nearest int, NaN gives 0.
  static int Truncate(float v) {
    if (std::isnan(v)) return 0;
    if (v >= static_cast<float>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (v <= static_cast<float>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
  }
  // from·(1 - f) + to·f, not clamped, to the nearest integer with halves to even.
  static int Blend(int from, int to, float f) {
    const float v = static_cast<float>(from) * (1.f - f) + static_cast<float>(to) * f;
    return Truncate(std::nearbyint(v));
  }
};

}  // namespace game
