/*
 * Holds three fixed lookup tables, each built on first use and returned by const reference, valid
 * for the rest of the run. GlobalData adds up a dish's price over its slots and picks the food
 * states of a stage from here.
 */
#include "data/player/FoodStateTables.h"

namespace game {

// In restaurant 1, food state 3 consists of slots 0, 5 and 8.
const FoodStateTables::StateForm& FoodStateTables::ResStateFoodForm() {
  static const StateForm form = {
      {1, {{0, {0}}, {1, {0, 5}}, {2, {0, 6}}, {3, {0, 5, 8}}, {4, {0, 6, 7}}, {5, {1}}}},
      {2, {{0, {0}}, {1, {1}}, {2, {1, 8}}, {3, {0, 9}}, {4, {2}}}},
      {3,
       {{0, {0}},
        {1, {1, 13}},
        {2, {2}},
        {3, {0, 10}},
        {4, {1, 11}},
        {5, {1, 12}},
        {6, {1, 11, 12}},
        {7, {3}}}},
      // States 4 and 7 share the same slots by design.
      {4,
       {{0, {1}},
        {1, {0}},
        {2, {3}},
        {3, {0, 13}},
        {4, {0, 14}},
        {5, {0, 13, 14}},
        {6, {0, 11}},
        {7, {0, 14}},
        {8, {0, 11, 14}},
        {9, {2}}}},
  };
  return form;
}

// Repeats restaurant 1's row of the table above, so a change to one has to be made in both.
const std::map<int, FoodStateTables::SlotList>& FoodStateTables::HallOneFinishedFoodForm() {
  static const std::map<int, SlotList> form = {{0, {0}},       {1, {0, 5}},    {2, {0, 6}},
                                               {3, {0, 5, 8}}, {4, {0, 6, 7}}, {5, {1}}};
  return form;
}

// The position in a list is the stage, counted from 0: restaurant 4, stage 1 gives {6, 4}.
// Restaurant 1 has no stages.
const std::map<int, std::vector<FoodStateTables::StagePair>>& FoodStateTables::ResStateId() {
  static const std::map<int, std::vector<StagePair>> ids = {
      {1, {}},
      {2, {{1, 0}, {2, 3}}},
      {3, {{0, 1}, {3, 4}, {0, 5}, {0, 6}}},
      {4, {{0, 1}, {6, 4}, {7, 3}, {8, 5}}},
  };
  return ids;
}

}  // namespace game
