/*
 * Builds the full names used as machine keys: type "Game.Hero" with name "ai" gives
 * "Game.Hero.ai", an empty name just "Game.Hero".
 */
#include "core/fsm/Utility.h"

#include "core/base/DunmarException.h"
#include "core/base/Text.h"

namespace Dunmar {

std::string Utility::Text::GetFullName(const game::Type* type, std::string_view name) {
  if (!type) throw DunmarException("Type is invalid.");
  if (name.empty()) return type->FullName();
  return game::Text::Format("{0}.{1}", type->FullName(), name);
}

}  // namespace Dunmar
