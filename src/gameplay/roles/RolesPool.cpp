/*
 * Registers the pool type and adds nothing to its base.
 */
#include "gameplay/roles/RolesPool.h"

namespace game {

ENG_REGISTER(RolesPool, "RolesPool") {}

}  // namespace game
