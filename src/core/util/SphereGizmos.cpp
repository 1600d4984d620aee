/*
 * Registers this type by name, with nothing reflected on it.
 */
#include "core/util/SphereGizmos.h"

namespace HollinUtility {

ENG_REGISTER(SphereGizmos, "HollinUtility.SphereGizmos") {}

}  // namespace HollinUtility
