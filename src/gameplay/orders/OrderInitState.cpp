/*
 * Resets a slot at level start and passes straight on to OrderHideState.
 */
#include "gameplay/orders/OrderInitState.h"

#include "data/DataController.h"
#include "gameplay/orders/OrderHideState.h"

namespace game {

void OrderInitState::OnEnter(SlotFsm* fsm) {
  OrderStateControl& slot = *fsm->Owner();
  slot.IsActiveInHall = false;
  slot.ShowGoodMoodMark(false);
  slot.ClearOrder();
  DataController* dc = DataController::Ins();
  // Patience stays off without tables or level entries; the map is tested before the level's info
  // is read.
  slot.SetIsOpenPatience(dc && !dc->LevelOutSidesMap.empty() &&
                         dc->GetCutLevelOutSideInfo().openPatience == 1);
  ChangeState<OrderHideState>(fsm);
}

}  // namespace game
