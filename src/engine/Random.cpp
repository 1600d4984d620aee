#include "engine/Random.h"

#include <random>

namespace eng {
namespace {
std::mt19937_64& Engine() {
  static std::mt19937_64 e{std::random_device{}()};
  return e;
}

// Portable across standard libraries, unlike std::uniform_*_distribution: a seed replays the same game.
uint64_t Below(uint64_t n) {
  // Rejection sampling removes the modulo bias.
  const uint64_t limit = UINT64_MAX - UINT64_MAX % n;
  uint64_t x;
  do x = Engine()();
  while (x >= limit);
  return x % n;
}
}  // namespace

void Random::Seed(uint64_t seed) {
  Engine().seed(seed);
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  return static_cast<int>(minInclusive + static_cast<int64_t>(Below(span)));
}

float Random::Value() {
  // 24 random bits over 2^24 - 1 give every value in [0, 1] including both ends.
  return static_cast<float>(Engine()() >> 40) / static_cast<float>((1u << 24) - 1);
}

float Random::Range(float minInclusive, float maxInclusive) {
  if (maxInclusive < minInclusive) return minInclusive;
  return minInclusive + (maxInclusive - minInclusive) * Value();
}

}  // namespace eng
