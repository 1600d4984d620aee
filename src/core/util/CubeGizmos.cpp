/*
 * Registers the component type by name and reflects no fields.
 */
#include "core/util/CubeGizmos.h"

namespace HollinUtility {

ENG_REGISTER(CubeGizmos, "HollinUtility.CubeGizmos") {}

}  // namespace HollinUtility
