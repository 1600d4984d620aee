/*
 * Registers the abstract reuse base without fields or methods.
 */
#include "core/pool/pask/ReusbleObject.h"

namespace Game::PaskUtil::PaskPool::Pool {

ENG_REGISTER(ReusbleObject, "Game.PaskUtil.PaskPool.Pool.ReusbleObject") {}

}  // namespace Game::PaskUtil::PaskPool::Pool
