/*
 * Serves decimal texts of small integers from a table built on first use and formats the others
 * afresh.
 */
#include "core/sprites/FastIntToString.h"

#include <array>
#include <stdexcept>

namespace game {

namespace {
constexpr int kMin = -100, kMax = 100;

// The 201 entries are offset by kMin: -100 sits at index 0, 0 at 100 and 100 at 200. The static
// outlives the call, so references into it stay valid.
const std::array<std::string, kMax - kMin + 1>& Table() {
  static const auto table = [] {
    std::array<std::string, kMax - kMin + 1> t;
    for (int i = kMin; i <= kMax; ++i) t[static_cast<size_t>(i - kMin)] = std::to_string(i);
    return t;
  }();
  return table;
}
}  // namespace

const std::string& FastIntToString::Cached(int i) {
  if (i < kMin || i > kMax) throw std::out_of_range("FastIntToString::Cached: " + std::to_string(i));
  return Table()[static_cast<size_t>(i - kMin)];
}

std::string FastIntToString::ToStringFast(int i) {
  if (i >= kMin && i <= kMax) return Cached(i);
  return std::to_string(i);
}

}  // namespace game
