/*
 * Registers the pause state under its name and lists no fields.
 */
#include "core/fsm/simple/PauseState.h"

ENG_REGISTER(game::PauseState, "game.PauseState") {}
