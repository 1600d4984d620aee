#pragma once
// What lies on a griddle; the hall scene's clearing of burnt griddles selects them by it.
namespace game {

enum class ComalStateType : int {
  empty = 0,
  original = 1,
  black = 2,
};

}  // namespace game
