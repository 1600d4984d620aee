#pragma once
// The event ids of every station and order-slot state machine. The griddle's controller owns the
// names (`ComalStateControl::FsmEventID`); boards, stations and order slots all fire these.
namespace game {

enum class FsmEventID : int {
  None = 0,
  Transform2Cooking = 1,
  ComalToEmptyState = 2,
  SwitchToPlate = 3,
  ChangeToStageOneState = 4,
  ChangeToStageTwoState = 5,
  ChangeToPreStageState = 6,
  PlateMuffinTransformWithMayonnaise = 7,
  PlateMuffinTransformWithMaple = 8,
  PlateToEmptyState = 9,
  GOTOMayonnaiseAndStrawberryState = 10,
  GOTOMapleAndCheeseState = 11,
  FlyToOrderPanel = 12,
  ChangeToOrderShowState = 13,
  SendArgsToOrderShowState = 14,
  HideOneDishInOrderShowState = 15,
};

constexpr int ToInt(FsmEventID id) {
  return static_cast<int>(id);
}

}  // namespace game
