#pragma once
// Which item slots make up each dish (food state) of each restaurant, and the food states the tray
// stations of restaurants 2..4 produce per stage. Fixed by the game's design.
#include <array>
#include <map>
#include <vector>

namespace game {

struct FoodStateTables {
  using SlotList = std::vector<int>;
  using StateForm = std::map<int, std::map<int, SlotList>>;  // restaurant -> (food state -> slots)
  using StagePair = std::array<int, 2>;                      // [tray group 1, any other group]

  static const StateForm& ResStateFoodForm();
  // Restaurant 1's row, kept apart for the finished-food checks.
  static const std::map<int, SlotList>& HallOneFinishedFoodForm();
  static const std::map<int, std::vector<StagePair>>& ResStateId();
};

}  // namespace game
