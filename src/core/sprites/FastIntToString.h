#pragma once
// Shared decimal texts of the small numbers the screens show and parse, made once.
#include <string>

namespace game {

class FastIntToString {
 public:
  // The shared text for -100..100, a new one otherwise.
  static std::string ToStringFast(int i);
  // Only for -100..100: a reference into the table (no copy).
  static const std::string& Cached(int i);
};

}  // namespace game
