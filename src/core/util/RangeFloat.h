#pragma once
// A range of floats: membership with the top excluded, and a uniform pick with both ends included.
#include "engine/Random.h"

namespace HollinUtility {

class RangeFloat {
 public:
  RangeFloat() = default;
  RangeFloat(float minValue, float maxValue) : min(minValue), max(maxValue) {}

  float min = 0;
  float max = 1;

  bool InsideRange(float value) const { return min <= value && value < max; }
  float Random() const { return eng::Random::Range(min, max); }
};

}  // namespace HollinUtility
