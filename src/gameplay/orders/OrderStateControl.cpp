/*
 * Holds one slot's order, patience and bubble, and owns the state machine whose states work on
 * that data. OnInit builds the machine; from then on events enter through FireEvent, and the
 * states call back into the slot's helpers for bubble, bar and mark. The machine is given a raw
 * pointer to the slot as its owner, so it has to be destroyed no later than the slot.
 */
#include "gameplay/orders/OrderStateControl.h"

#include <string>

#include "core/base/DunmarException.h"
#include "core/fsm/Fsm.h"
#include "core/util/Config.h"
#include "engine/Log.h"
#include "engine/ReflectionJson.h"
#include "engine/Transform.h"
#include "gameplay/GameControl.h"
#include "gameplay/orders/OrderBasePool.h"
#include "gameplay/orders/OrderHideState.h"
#include "gameplay/orders/OrderInitState.h"
#include "gameplay/orders/OrderShowState.h"
#include "gameplay/orders/OrdersGenerator.h"
#include "gameplay/stations/FsmEventID.h"
#include "ui/tween/UITweener.h"

namespace game {

ENG_REGISTER(OrderStateControl, "OrderStateControl") {
  t.Field("fsmId", &OrderStateControl::fsmId_)
      .Field("patienceImg", &OrderStateControl::patienceImg)
      .Field("goodMoodImg", &OrderStateControl::goodMoodImg)
      .Field("twScale", &OrderStateControl::twScale)
      .Field("OrderBasePool", &OrderStateControl::OrderBasePool)
      .Field("ordersGenerator", &OrderStateControl::ordersGenerator)
      .Method("OnInit", &OrderStateControl::OnInit);
}

namespace {
constexpr const char* kTag = "OrderStateControl";
}

float OrderStateControl::FullPatience() {
  return Config::Ins()->CustomerPatience;
}

void OrderStateControl::OnInit() {
  if (!ordersGenerator) ordersGenerator = element().FindInParents<game::OrdersGenerator>(true);
  // Machines are named by slot number and a name in use is refused, so this slot's earlier machine
  // has to go before a new one is created.
  DestroyMachine();
  Dunmar::Fsm::IFsmManager* manager = GameControl::FsmManager();
  if (!manager) {
    eng::Log::Error(kTag, "slot " + std::to_string(fsmId_) + ": no state-machine manager");
    return;
  }
  try {
    fsm_ = manager->CreateFsm<OrderStateControl>(
        std::to_string(fsmId_), this,
        Dunmar::Fsm::MakeStates<OrderStateControl>(std::make_unique<OrderInitState>(),
                                                   std::make_unique<OrderHideState>(),
                                                   std::make_unique<OrderShowState>()));
    fsm_->Start<OrderInitState>();
  } catch (const Dunmar::DunmarException& e) {
    // Two slots with one number in the scene data: the second stays out of the level.
    eng::Log::Error(kTag, "slot " + std::to_string(fsmId_) + " has no machine: " + e.what());
    fsm_.reset();
  }
}

void OrderStateControl::FireEvent(int eventId, const std::any& userdata) {
  // Before OnInit, after a failed build or after shutdown an event is dropped, not kept for later.
  if (!fsm_ || fsm_->IsDestroyed() || !fsm_->IsRunning()) {
    eng::Log::Warning(kTag, "slot " + std::to_string(fsmId_) + " is not running; event " +
                                std::to_string(eventId) + " dropped");
    return;
  }
  fsm_->FireEvent(std::any(this), eventId, userdata);
}

void OrderStateControl::HideCutFinishedDish(int key) {
  // The key travels as a plain int; HideOneDish casts to exactly that type and turns away anything
  // else.
  FireEvent(ToInt(FsmEventID::HideOneDishInOrderShowState), key);
}

eng::Vec3 OrderStateControl::DishIconPosition(int key) const {
  // The fallback to the slot's own place gives a delivery an end point even when the dish has no
  // icon.
  auto it = CutOrderObjDict.find(key);
  if (it != CutOrderObjDict.end() && it->second) return it->second->transform().position();
  return element().transform().position();
}

void OrderStateControl::ShowGoodMoodMark(bool show) {
  if (goodMoodImg) goodMoodImg->SetActive(show);
}

void OrderStateControl::PlayBubble(bool open) {
  if (!twScale) return;
  if (open)
    twScale->PlayForward();
  else
    twScale->PlayReverse();
}

void OrderStateControl::SetPatienceFill() {
  const float full = FullPatience();
  // The test on full keeps a zero setting out of the division; 15 of 60 fills a quarter.
  if (patienceImg && full > 0) patienceImg->fillAmount = patienceValue_ / full;
}

void OrderStateControl::ClearOrder() {
  // Icons go back while the map still names them. All three maps are emptied together, since keys
  // start at 0 again with the next order and a leftover would mix into it.
  for (auto& [key, icon] : CutOrderObjDict)
    if (OrderBasePool && icon) OrderBasePool->Despawn(icon, false);
  CutOrderFoodIndexDict_.clear();
  CutOrderObjDict.clear();
  OrderObj2ComId.clear();
}

void OrderStateControl::DestroyMachine() {
  if (!fsm_) return;
  // Moved out first, so fsm_ is already null if the shutdown calls back into the slot, and a
  // second call finds nothing to do. The local pointer keeps the machine alive until the manager
  // is done.
  std::shared_ptr<Dunmar::Fsm::IFsm<OrderStateControl>> fsm = std::move(fsm_);
  // After a quit the manager has already shut every machine down.
  if (Dunmar::Fsm::IFsmManager* manager = GameControl::FsmManager(); manager && !fsm->IsDestroyed())
    manager->DestroyFsm<OrderStateControl>(fsm.get());
}

void OrderStateControl::OnDestroyed() {
  DestroyMachine();
}

}  // namespace game
