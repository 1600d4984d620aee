#pragma once
// The slot's first state: forgets any order, takes the level's patience switch and closes at once.
#include "gameplay/orders/OrderStateBase.h"

namespace game {

class OrderInitState : public OrderStateBase {
 protected:
  void OnEnter(SlotFsm* fsm) override;
};

}  // namespace game
