/*
 * Closes a slot and waits for its next order. Entering resets the bubble, patience and order, then
 * triggers the wave check; an arriving order moves the machine on to OrderShowState.
 */
#include "gameplay/orders/OrderHideState.h"

#include "engine/Log.h"
#include "gameplay/orders/Order.h"
#include "gameplay/orders/OrderShowState.h"
#include "gameplay/orders/OrdersGenerator.h"
#include "gameplay/stations/FsmEventID.h"

namespace game {

void OrderHideState::OnEnter(SlotFsm* fsm) {
  OrderStateControl& slot = *fsm->Owner();
  slot.PlayBubble(false);
  slot.SetPatienceValue(OrderStateControl::FullPatience());
  slot.IsRunningPatience_ = false;
  SubscribeEvent(ToInt(FsmEventID::ChangeToOrderShowState), Handler(this, &OrderHideState::OnOrderArrived));
  slot.ClearOrder();
  // Comes after ClearOrder, so the check meets this slot already emptied.
  if (OrdersGenerator* og = slot.Generator()) og->CheckWaveFinished();
}

void OrderHideState::OnLeave(SlotFsm* /*fsm*/, bool /*isShutdown*/) {
  // Pairs with the subscription in OnEnter, so the event is handled only while the slot is closed.
  UnsubscribeEvent(ToInt(FsmEventID::ChangeToOrderShowState), Handler(this, &OrderHideState::OnOrderArrived));
}

void OrderHideState::OnOrderArrived(SlotFsm* fsm, const std::any& sender, const std::any& userData) {
  // A slot shown without an order could never close again.
  const OrderRef* order = std::any_cast<OrderRef>(&userData);
  if (!order || !*order) {
    eng::Log::Error("OrderStateControl",
                    "slot " + std::to_string(fsm->Owner()->fsmId()) + " was opened without an order");
    return;
  }
  ChangeState<OrderShowState>(fsm);
  // The order travels in a second event, sent after the change so that the show state is the one
  // to receive it.
  fsm->FireEvent(sender, ToInt(FsmEventID::SendArgsToOrderShowState), userData);
}

}  // namespace game
