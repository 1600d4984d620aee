#pragma once
// What the level's order list needs of an order slot at the counter. The slot component
// (OrderStateControl, with its Init/Hide/Show machine) implements this next to eng::Behaviour;
// OrdersGenerator finds every implementation below itself in the scene.
#include <any>

namespace game {

class IOrderSlot {
 public:
  // Shared station/slot event id that opens a slot with an order; user data: the order as OrderRef.
  static constexpr int ChangeToOrderShowState = 13;

  virtual ~IOrderSlot() = default;

  // The slot's number from 1 (scene data); slot k belongs to counter position k - 1.
  virtual int fsmId() const = 0;
  // Creates the slot's state machine and starts it; called once when the level starts.
  virtual void OnInit() = 0;
  // Fires an event at the slot's machine with the slot as sender.
  virtual void FireEvent(int eventId, const std::any& userdata) = 0;
  // Whether the customer's patience counts down in this slot.
  virtual bool IsOpenPatience() const = 0;
  virtual void SetIsOpenPatience(bool open) = 0;
};

}  // namespace game
