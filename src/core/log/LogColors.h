#pragma once
// Colours of the log mark-up.
#include <string>

namespace game {

enum class LogColors : int {
  aqua,
  black,
  blue,
  brown,
  cyan,
  darkblue,
  fuchsia,
  green,
  grey,
  lightblue,
  lime,
  magenta,
  maroon,
  navy,
  olive,
  purple,
  red,
  silver,
  teal,
  white,
  yellow,
};

// The enumerator's name ("aqua"), or the number for a value without one.
std::string LogColorName(LogColors color);

}  // namespace game
