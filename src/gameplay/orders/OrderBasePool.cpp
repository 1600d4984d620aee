/*
 * Registers the icon pool type by name, without fields of its own.
 */
#include "gameplay/orders/OrderBasePool.h"

namespace game {

ENG_REGISTER(OrderBasePool, "OrderBasePool") {}

}  // namespace game
