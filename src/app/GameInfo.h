#pragma once

namespace game {

// The player-facing name of the game.
const char* GameName();

}  // namespace game
