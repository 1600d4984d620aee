/*
 * Runs the level's two patience props from tap to landing. A tap first checks that orders are
 * showing, then the owned amount, then looks for slots whose patience is running. A flight starts
 * towards them and the refill waits in its landing callback, which runs at once when the scene has
 * no flights. The callbacks hold references and test them first, since a landing may come after
 * its objects are gone.
 */
#include "gameplay/props/Props.h"

#include <algorithm>
#include <string>

#include "core/base/Text.h"
#include "core/util/Config.h"
#include "data/meta/AchievementType.h"
#include "data/meta/DailyTaskType.h"
#include "data/meta/ModAchievement.h"
#include "data/meta/ModDailyTask.h"
#include "data/meta/ModShop.h"
#include "data/player/GlobalData.h"
#include "engine/Log.h"
#include "engine/ReflectionJson.h"
#include "gameplay/anim/FinishAnimCtrl.h"
#include "gameplay/orders/IOrderSlot.h"
#include "gameplay/orders/OrdersGenerator.h"
#include "gameplay/props/IPropShop.h"

namespace game {

ENG_REGISTER(Props, "Props") {
  t.Field("magicCandyNum", &Props::magicCandyNum)
      .Field("magicDessertNum", &Props::magicDessertNum)
      .Field("CandyImg", &Props::CandyImg)
      .Field("DessertImg", &Props::DessertImg)
      .Field("Candy", &Props::Candy)
      .Field("Dessert", &Props::Dessert)
      .Field("unlockLevel", &Props::unlockLevel)
      .Field("ordersGenerator", &Props::ordersGenerator)
      .Field("finishAnimCtrl", &Props::finishAnimCtrl)
      .Field("propShop", &Props::propShop)
      .Method("RefreshUI", &Props::RefreshUI)
      .Method("OnMagicCandyClick", &Props::OnMagicCandyClick)
      .Method("OnMagicDessertClick", &Props::OnMagicDessertClick);
}

namespace {

constexpr const char* kTag = "Props";

// Gives the object behind the slot interface, whose reference can tell later whether the slot
// still exists. Null if the slot's class is not an engine object.
eng::Object* LifeOf(IOrderSlot* slot) {
  return dynamic_cast<eng::Object*>(slot);
}

// Falls back to the world origin for a slot that is not a component.
eng::Vec3 PositionOf(IOrderSlot* slot) {
  auto* c = dynamic_cast<eng::Component*>(slot);
  return c ? c->element().transform().position() : eng::Vec3(0);
}

// Without a loaded config the default-constructed one supplies the value, so a refill still has an
// amount.
float FullPatience() {
  const Config* config = Config::Ins();
  return config ? config->CustomerPatience : Config{}.CustomerPatience;
}

// One use counts towards two goals, the prop's own achievement and the shared daily task; a module
// that is absent is skipped.
void CountUse(AchievementType achievement) {
  if (ModAchievement* a = ModAchievement::Ins()) a->AddProgress(achievement, 1);
  if (ModDailyTask* d = ModDailyTask::Ins()) d->AddProgress(DailyTaskType::AsDivineHelp, 1);
}

}  // namespace

void Props::OnEnabled() {
  // The shop refreshes the buttons when it grants a candy or a dessert during the level.
  ModShop::LevelPropsRefreshHook = [self = eng::Ref<Props>(this)] {
    // The hook is static and can outlive these buttons, so it tests its reference before
    // refreshing.
    if (self) self->RefreshUI();
  };
}

void Props::OnFirstRun() {
  RefreshUI();
}

void Props::RefreshUI() {
  const int level = GlobalData::CurrentLevel;
  // A key missing from unlockLevel counts as locked, so a short list hides a button instead of
  // reading past the end.
  const auto unlockedAt = [&](size_t i) { return i < unlockLevel.size() && level >= unlockLevel[i]; };
  // Reaching the dessert's key shows the candy too, whatever the candy's own key is. With the
  // default keys, level 10501 shows the candy alone and level 11301 shows both.
  if (Candy) Candy->element().SetActive(unlockedAt(0) || unlockedAt(1));
  if (Dessert) Dessert->element().SetActive(unlockedAt(1));
  GlobalData* gd = GlobalData::Ins();
  if (magicCandyNum) magicCandyNum->text = Text::Format("{0}", gd ? gd->MagicCandyNum() : 0);
  if (magicDessertNum) magicDessertNum->text = Text::Format("{0}", gd ? gd->MagicDessertNum() : 0);
}

void Props::OpenShop() {
  if (IPropShop* shop = propShop.get())
    shop->ShowShop();
  else
    eng::Log::Warning(kTag, "no props shop in this scene; it cannot be opened");
}

eng::Vec3 Props::StartOf(const eng::Ref<eng::Element>& img) const {
  // Without an image the flight starts from this component's own element.
  return (img ? *img : element()).transform().position();
}

IOrderSlot* Props::CandyTarget(const OrdersGenerator& og) {
  // Drops references that have become empty, left by slots that went away before their candy
  // landed.
  std::erase_if(candyInFlight_, [](const eng::Ref<eng::Object>& r) { return !r; });
  IOrderSlot* best = nullptr;
  // Slot order breaks ties: the first of two equally patient customers gets it.
  for (IOrderSlot* slot : og.OrderSlots()) {
    if (!slot->IsRunningPatience()) continue;
    const bool flying = std::any_of(candyInFlight_.begin(), candyInFlight_.end(),
                                    [&](const eng::Ref<eng::Object>& r) { return r.get() == LifeOf(slot); });
    if (flying) continue;
    if (!best || slot->patienceValue() < best->patienceValue()) best = slot;
  }
  return best;
}

void Props::OnMagicCandyClick() {
  OrdersGenerator* og = ordersGenerator.get();
  GlobalData* gd = GlobalData::Ins();
  if (!og || !gd) {
    eng::Log::Warning(kTag, "no order list or player state; the candy does nothing");
    return;
  }
  // With no order showing a tap does nothing at all; even the shop stays closed.
  if (og->cutActiveOrderCount < 1) return;
  if (gd->MagicCandyNum() < 1) {
    OpenShop();
    RefreshUI();
    return;
  }
  // While patience is stopped a candy is neither spent nor sent; the tap only refreshes the
  // numbers. The shop check above comes first, so an empty stock opens the shop even then.
  if (gd->isOpenPatience) {
    IOrderSlot* target = CandyTarget(*og);
    if (!target) return;
    // Charged at the tap, not at the landing, so a second tap during the flight sees the lower
    // amount: with one candy owned, it opens the shop.
    gd->SetPropNum(GlobalData::MagicCandy, gd->MagicCandyNum() - 1);
    eng::Ref<eng::Object> life(LifeOf(target));
    // Must be listed before the flight starts, because without flights the landing runs at once
    // and removes the entry; added afterwards, it would stay and keep this slot from getting
    // another candy.
    candyInFlight_.push_back(life);
    // The raw target pointer is used only while life is set. The use is counted even if the slot
    // or the buttons are gone, since the candy was already paid for.
    auto land = [self = eng::Ref<Props>(this), life, target] {
      if (life) target->SetPatienceValue(FullPatience());
      if (Props* props = self.get()) {
        std::erase(props->candyInFlight_, life);
        props->RefreshUI();
      }
      CountUse(AchievementType::UseMagicCandy);
    };
    if (FinishAnimCtrl* anim = finishAnimCtrl.get()) {
      anim->DoPropsAnim(kCandyFlight, StartOf(CandyImg), PositionOf(target), land);
    } else {
      eng::Log::Warning(kTag, "no prop flights in this scene; the candy lands at once");
      land();
    }
  }
  RefreshUI();
}

void Props::OnMagicDessertClick() {
  OrdersGenerator* og = ordersGenerator.get();
  GlobalData* gd = GlobalData::Ins();
  if (!og || !gd) {
    eng::Log::Warning(kTag, "no order list or player state; the dessert does nothing");
    return;
  }
  // Unlike the candy, the dessert also needs patience to be running before an empty stock opens
  // the shop.
  if (og->cutActiveOrderCount < 1 || !gd->isOpenPatience) return;
  if (gd->MagicDessertNum() < 1) {
    OpenShop();
    return;
  }
  std::vector<eng::Vec3> ends;
  for (IOrderSlot* slot : og->OrderSlots())
    if (slot->IsRunningPatience()) ends.push_back(PositionOf(slot));
  // Nobody is losing patience yet: a dessert now would refill nothing.
  if (ends.empty()) return;

  eng::Ref<OrdersGenerator> orders(og);
  auto finish = [self = eng::Ref<Props>(this), orders] {
    // The slots are read again at landing and all are refilled, not just those whose positions
    // were collected at the tap.
    if (OrdersGenerator* o = orders.get())
      for (IOrderSlot* slot : o->OrderSlots()) slot->SetPatienceValue(FullPatience());
    if (GlobalData* g = GlobalData::Ins()) g->SetPropNum(GlobalData::MagicDessert, g->MagicDessertNum() - 1);
    if (self) self->RefreshUI();
    CountUse(AchievementType::UseMagicCake);
  };
  if (FinishAnimCtrl* anim = finishAnimCtrl.get()) {
    // One dessert flies to each running slot, so the count and the list of ends must agree: two
    // running slots out of four give two flights.
    anim->DoDessertAnim(kDessertFlight, static_cast<int>(ends.size()), StartOf(DessertImg), ends, finish);
  } else {
    eng::Log::Warning(kTag, "no prop flights in this scene; the dessert works at once");
    finish();
  }
}

}  // namespace game
