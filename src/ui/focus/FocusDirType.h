#pragma once
// The four directions the remote's arrows move the focus in.
namespace game {

enum class FocusDirType : int { Left = 0, Right = 1, Up = 2, Down = 3 };

}  // namespace game
