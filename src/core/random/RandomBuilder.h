#pragma once
// Picks a key at random with probability proportional to its integer weight. Keys of weight 0 are never
// picked; picking from no weight at all fails.
#include <map>
#include <stdexcept>
#include <utility>

#include "engine/Random.h"

namespace game {

template <class T>
class RandomBuilder {
 public:
  // From any range of (key, weight) pairs, walked in its own order. Two entries whose running totals
  // coincide (a negative weight) throw std::invalid_argument, as does a total beyond the int range.
  template <class Weights>
  explicit RandomBuilder(const Weights& weights) {
    int total = 0;
    for (const auto& [key, weight] : weights) {
      if (weight == 0) continue;
      if (__builtin_add_overflow(total, static_cast<int>(weight), &total))
        throw std::invalid_argument("RandomBuilder: the weights add up beyond the int range");
      if (!_axis.emplace(total, key).second)
        throw std::invalid_argument("RandomBuilder: two weights end at the same running total");
    }
    _maxPoint = total;
  }

  // A key drawn with the engine's random source.
  const T& GetNext() const { return Pick(eng::Random::Range(0, _maxPoint)); }

  // The key whose share of the axis holds `point` (0 to total - 1); throws std::logic_error when none
  // does (no weights, or weights that do not add up).
  const T& Pick(int point) const {
    int prev = 0;
    for (const auto& [cumulative, key] : _axis) {
      if (prev <= point && point < cumulative) return key;
      prev = cumulative;
    }
    throw std::logic_error("产生器逻辑出错");
  }

  int maxPoint() const { return _maxPoint; }

 private:
  std::map<int, T> _axis;  // running total -> key, ascending
  int _maxPoint = 0;
};

}  // namespace game
