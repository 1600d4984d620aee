/*
 * Wraps a message in a colour tag; the message itself is inserted without escaping.
 */
#include "core/log/StringLoggingExtensions.h"

#include "core/base/Text.h"

namespace game {

std::string StringLoggingExtensions::Colored(std::string_view message, LogColors color) {
  return Text::Format("<color={0}>{1}</color>", LogColorName(color), message);
}

}  // namespace game
