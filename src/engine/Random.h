#pragma once
// The engine's seedable random source (one per process, main thread).
#include <cstdint>

namespace eng {

struct Random {
  static void Seed(uint64_t seed);
  // Integers in [minInclusive, maxExclusive); returns min when the range is empty.
  static int Range(int minInclusive, int maxExclusive);
  // Floats in [minInclusive, maxInclusive].
  static float Range(float minInclusive, float maxInclusive);
  // A float in [0, 1].
  static float Value();
};

}  // namespace eng
