#include "core/pool/RolesPool.h"

namespace game {

ENG_REGISTER(RolesPool, "RolesPool") {}

}  // namespace game
