/*
 * Registers the lobby's UI module, which adds nothing to its UIMod base.
 */
#include "screens/lobby/LobbyUIMod.h"

namespace game {

ENG_REGISTER(LobbyUIMod, "LobbyUIMod") {}

}  // namespace game
