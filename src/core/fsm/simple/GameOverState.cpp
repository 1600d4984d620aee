/*
 * Registers the game-over state with the engine as "game.GameOverState".
 */
#include "core/fsm/simple/GameOverState.h"

ENG_REGISTER(game::GameOverState, "game.GameOverState") {}
