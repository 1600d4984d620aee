/*
 * Registers the shop interface so ShowShop can be reached by name.
 */
#include "gameplay/props/IPropShop.h"

namespace game {

ENG_REGISTER(IPropShop, "IPropShop") {
  t.Method("ShowShop", &IPropShop::ShowShop);
}

}  // namespace game
