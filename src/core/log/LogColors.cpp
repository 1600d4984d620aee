/*
 * Turns a log colour into its mark-up name by using the enum value as an array index.
 */
#include "core/log/LogColors.h"

#include <array>

namespace game {

std::string LogColorName(LogColors color) {
  // Must keep the order of LogColors: 20 gives "yellow", while 21 and negative values come out as
  // digits.
  static constexpr std::array<const char*, 21> kNames = {
      "aqua",  "black",  "blue",      "brown",  "cyan",    "darkblue", "fuchsia",
      "green", "grey",   "lightblue", "lime",   "magenta", "maroon",   "navy",
      "olive", "purple", "red",       "silver", "teal",    "white",    "yellow"};
  auto i = static_cast<size_t>(color);
  if (static_cast<int>(color) >= 0 && i < kNames.size()) return kNames[i];
  return std::to_string(static_cast<int>(color));
}

}  // namespace game
