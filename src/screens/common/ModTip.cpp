#include "screens/common/ModTip.h"

namespace game {

ENG_REGISTER(ModTip, "ModTip") {}

}  // namespace game
