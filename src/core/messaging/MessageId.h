#pragma once
// The message ids of the bus. Argument types as broadcast: groupId is a station group (1 or 2), fsmId a
// station's own number.
#include <cstdint>

namespace game {

enum class MessageId : uint32_t {
  SET_SIDE_FOOD = 0,
  SET_INGREDIENT_FOOD = 1,
  DesPawnBullet = 2,  // eng::Element* (the bullet)
  UI_START = 3,
  UI_FORM_LOADED = 4,
  UI_COIN_NUM_CHANGE = 5,
  AddComalIndex = 6,             // int groupId, int fsmId
  AddTrayIndex = 7,              // int groupId, int fsmId
  AddTrayPreIndex = 8,           // int groupId, int fsmId
  RemoveTrayPreIndex = 9,        // int groupId, int fsmId
  RemoveComalIndex = 10,         // int groupId, int fsmId
  RemoveTrayIndex = 11,          // int groupId, int fsmId
  AddDoSingOneIndex = 12,        // int groupId, int fsmId
  RemoveDoSingOneIndex = 13,     // int groupId, int fsmId
  AddDosingTwoIndex = 14,        // int groupId, int fsmId
  RemoveDosingTwoIndex = 15,     // int groupId, int fsmId
  RefreshComalIndexList = 16,    // int
  SetMapleMayonnaiseArray = 17,  // int fsmId
  SetPlatesArray = 18,
  FindFoodSucceed = 19,      // int fsmId
  Click_Finished_Food = 20,  // int groupId
  Inform_OrderGenerator_GoOn = 21,
  OrderPanelEmpty = 22,   // int fsmId
  SendMainGoalType = 23,  // int main goal type
  Message_GameOver = 24,
};

}  // namespace game
