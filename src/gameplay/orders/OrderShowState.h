#pragma once
// The open slot: shows the order's icons, counts the customer's patience down, takes landed dishes
// and closes when the last one has landed or patience has run out.
#include <any>

#include "gameplay/anim/MainGoalType.h"
#include "gameplay/orders/OrderStateBase.h"

namespace game {

class OrderShowState : public OrderStateBase {
 public:
  // The side-goal type of the HUD that patience belongs to, and the tutorial's tips for this slot.
  static constexpr int kSideGoalPatience = 1;
  static constexpr int kGoodMoodTip = 5;
  static constexpr int kSecPatienceTip = 3;
  static constexpr int kGoodMoodTipLevel = 11001;

  bool isShowGoodAnim = false;  // the customer is in good mood
  MainGoalType _mainGoalType = MainGoalType::CoinNum;

 protected:
  void OnEnter(SlotFsm* fsm) override;
  void OnUpdate(SlotFsm* fsm, float elapseSeconds, float realElapseSeconds) override;
  void OnLeave(SlotFsm* fsm, bool isShutdown) override;

 private:
  void ShowOrder(SlotFsm* fsm, const std::any& sender, const std::any& userData);
  void HideOneDish(SlotFsm* fsm, const std::any& sender, const std::any& userData);
  void PatienceRanOut(SlotFsm* fsm);
  // Tells the customers the slot is done and closes it.
  void Close(SlotFsm* fsm);
  void MainGoalFlight(OrderStateControl& slot, MainGoalType type, bool orderLeave) const;
};

}  // namespace game
