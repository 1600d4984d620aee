/*
 * Registers the type by name only, with no fields to reflect.
 */
#include "core/util/StaticBatchThis.h"

namespace HollinUtility {

ENG_REGISTER(StaticBatchThis, "HollinUtility.StaticBatchThis") {}

}  // namespace HollinUtility
