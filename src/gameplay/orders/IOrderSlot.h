#pragma once
// What the level's order list needs of an order slot at the counter. The slot component
// (OrderStateControl, with its Init/Hide/Show machine) implements this next to eng::Behaviour;
// OrdersGenerator finds every implementation below itself in the scene.
#include <any>
#include <map>

#include "engine/Math.h"

namespace game {

class IOrderSlot {
 public:
  // Shared station/slot event id that opens a slot with an order; user data: the order as OrderRef.
  static constexpr int ChangeToOrderShowState = 13;

  // Entry key (the dish's position in the order) -> dish id, ascending keys.
  using DishEntries = std::map<int, int>;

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

  // ---- what the delivery rule and the props read and change ----
  // The slot's patience takes part in the delivery rule and the props (a waiting customer).
  virtual bool IsRunningPatience() const = 0;
  // Seconds of patience left.
  virtual float patienceValue() const = 0;
  virtual void SetPatienceValue(float value) = 0;
  // The dishes of the shown order still wanted (not yet on their way).
  virtual const DishEntries& CutOrderFoodIndexDict() const = 0;
  // Marks entry `key` as on its way, so no later tap can pick it; false when it was not wanted.
  virtual bool TakeWantedDish(int key) = 0;
  // World position of the icon of entry `key`; the slot's own position when it has no icon.
  virtual eng::Vec3 DishIconPosition(int key) const = 0;
  // The dish of entry `key` has landed: removes its icon and closes the order after its last dish.
  virtual void HideCutFinishedDish(int key) = 0;
};

}  // namespace game
