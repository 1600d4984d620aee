#pragma once
// Colour mark-up for log texts, as the in-game console shows it.
#include <string>
#include <string_view>

#include "core/log/LogColors.h"

namespace game {

class StringLoggingExtensions {
 public:
  // "<color=aqua>message</color>".
  static std::string Colored(std::string_view message, LogColors color);
};

}  // namespace game
