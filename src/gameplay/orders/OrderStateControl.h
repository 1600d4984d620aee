#pragma once
// One order slot at the counter: the bubble with an icon per wanted dish, the patience bar and, in
// good-mood levels, the good-mood mark. Its machine (on GameControl's manager, named by fsmId) runs
// Init -> Hide, Hide -> Show on an arriving order, and Show -> Hide when the last dish has landed or
// patience runs out; every close runs the level's win check.
#include <any>
#include <map>
#include <memory>

#include "core/fsm/IFsm.h"
#include "engine/Component.h"
#include "engine/Element.h"
#include "engine/Object.h"
#include "engine/Reflection.h"
#include "engine/ui/Image.h"
#include "gameplay/orders/IOrderSlot.h"

namespace game {

class OrderBasePool;
class OrdersGenerator;
class UITweener;

class OrderStateControl : public eng::Behaviour, public IOrderSlot {
 public:
  ENG_OBJECT(OrderStateControl, eng::Behaviour)

  // Seconds a landed dish gives back to the customer's patience.
  static constexpr float kPatiencePerDish = 5.f;

  // ---- scene data ----
  int fsmId_ = 0;
  eng::Ref<eng::ui::Image> patienceImg;
  eng::Ref<eng::Element> goodMoodImg;
  eng::Ref<UITweener> twScale;
  eng::Ref<game::OrderBasePool> OrderBasePool;
  // The level's order list; the nearest one above the slot when not set.
  eng::Ref<game::OrdersGenerator> ordersGenerator;

  // ---- the shown order ----
  DishEntries CutOrderFoodIndexDict_;                     // still wanted
  std::map<int, eng::Ref<eng::Element>> CutOrderObjDict;  // icons shown
  DishEntries OrderObj2ComId;                             // every entry until its icon is removed
  bool IsActiveInHall = false;
  bool IsRunningPatience_ = false;
  bool IsOpenPatience_ = false;
  float patienceValue_ = 0;

  // ---- IOrderSlot ----
  int fsmId() const override { return fsmId_; }
  void OnInit() override;
  void FireEvent(int eventId, const std::any& userdata) override;
  bool IsOpenPatience() const override { return IsOpenPatience_; }
  void SetIsOpenPatience(bool open) override { IsOpenPatience_ = open; }
  bool IsRunningPatience() const override { return IsRunningPatience_; }
  float patienceValue() const override { return patienceValue_; }
  void SetPatienceValue(float value) override { patienceValue_ = value; }
  const DishEntries& CutOrderFoodIndexDict() const override { return CutOrderFoodIndexDict_; }
  bool TakeWantedDish(int key) override { return CutOrderFoodIndexDict_.erase(key) > 0; }
  eng::Vec3 DishIconPosition(int key) const override;
  // Fires the dish-landed event with the key.
  void HideCutFinishedDish(int key) override;

  // Null before OnInit, or when the manager could not build the machine.
  Dunmar::Fsm::IFsm<OrderStateControl>* fsm() const { return fsm_.get(); }
  // The order list the slot reports to; null when the slot has none.
  game::OrdersGenerator* Generator() const { return ordersGenerator.get(); }
  // Full patience from the tuning asset.
  static float FullPatience();

  // ---- the bubble, bar and mark, used by the states ----
  void ShowGoodMoodMark(bool show);
  void PlayBubble(bool open);
  void SetPatienceFill();
  // Sends every icon back to the pool and forgets the order.
  void ClearOrder();

 protected:
  void OnDestroyed() override;

 private:
  void DestroyMachine();
  std::shared_ptr<Dunmar::Fsm::IFsm<OrderStateControl>> fsm_;
};

}  // namespace game
