/*
 * Registers the hall module under its name; its behaviour comes from the UIMod base.
 */
#include "screens/restaurant/ModWindowHall.h"

namespace game {

ENG_REGISTER(ModWindowHall, "ModWindowHall") {}

}  // namespace game
