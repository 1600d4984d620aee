/*
 * Registers the pool type by name; it adds no fields of its own.
 */
#include "gameplay/anim/AnimPool.h"

namespace game {

ENG_REGISTER(AnimPool, "AnimPool") {}

}  // namespace game
