#pragma once
// Base of the order slot's states: the slot is the machine's owner.
#include "core/fsm/FsmEventHandler.h"
#include "core/fsm/FsmState.h"
#include "core/fsm/IFsm.h"
#include "gameplay/orders/OrderStateControl.h"

namespace game {

class OrderStateBase : public Dunmar::Fsm::FsmState<OrderStateControl> {
 protected:
  using SlotFsm = Dunmar::Fsm::IFsm<OrderStateControl>;
  using Handler = Dunmar::Fsm::FsmEventHandler<OrderStateControl>;
};

}  // namespace game
