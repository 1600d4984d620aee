/*
 * Keeps the game's display name in one place, as a string literal.
 */
#include "app/GameInfo.h"

namespace game {

const char* GameName() {
  return "Four Kitchens";
}

}  // namespace game
