#include "game/DemoUIMod.h"

namespace game {

ENG_REGISTER(DemoUIMod, "DemoUIMod") {}

}  // namespace game
