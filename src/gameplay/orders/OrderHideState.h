#pragma once
// The closed slot: the bubble is shut, patience full, and the next order opens it. Entering it is
// where the level's win check runs.
#include <any>

#include "gameplay/orders/OrderStateBase.h"

namespace game {

class OrderHideState : public OrderStateBase {
 protected:
  void OnEnter(SlotFsm* fsm) override;
  void OnLeave(SlotFsm* fsm, bool isShutdown) override;

 private:
  void OnOrderArrived(SlotFsm* fsm, const std::any& sender, const std::any& userData);
};

}  // namespace game
