#include "core/pool/OrderBasePool.h"

namespace game {

ENG_REGISTER(OrderBasePool, "OrderBasePool") {}

}  // namespace game
