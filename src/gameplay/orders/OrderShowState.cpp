/*
 * Runs an order slot while a customer waits: entering opens the bubble and counts the order, an
 * event then brings the dishes, and updates drain patience. Landed dishes come as a second event
 * carrying the entry's key; when both dish maps are empty, or patience reaches zero, the slot
 * closes towards OrderHideState. The order itself lives in OrderStateControl and the level's
 * counts in OrdersGenerator, so this state keeps only the goal type and the mood flag. Entry and
 * exit must stay paired, because one raises the generator's active count and the other lowers it.
 */
#include "gameplay/orders/OrderShowState.h"

#include <algorithm>
#include <string>

#include "core/messaging/MessageId.h"
#include "core/messaging/Messenger.h"
#include "core/pool/PoolTemplate.h"
#include "data/meta/AchievementType.h"
#include "data/meta/DailyTaskType.h"
#include "data/meta/ModAchievement.h"
#include "data/meta/ModDailyTask.h"
#include "data/player/GlobalData.h"
#include "data/player/GlobalSaveData.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "gameplay/anim/FinishAnimCtrl.h"
#include "gameplay/orders/Order.h"
#include "gameplay/orders/OrderBasePool.h"
#include "gameplay/orders/OrderHideState.h"
#include "gameplay/orders/OrdersGenerator.h"
#include "gameplay/stations/FsmEventID.h"
#include "screens/restaurant/LevelFailDialog.h"

namespace game {

namespace {

constexpr const char* kTag = "OrderStateControl";

// Null when there is no GlobalData, so callers test the result before they read or set a flag.
GlobalSaveData* SaveFlags() {
  GlobalData* gd = GlobalData::Ins();
  return gd ? gd->saveData : nullptr;
}

void Achieve(AchievementType type) {
  if (ModAchievement* a = ModAchievement::Ins()) a->AddProgress(type, 1);
}

void DailyTask(DailyTaskType type) {
  if (ModDailyTask* d = ModDailyTask::Ins()) d->AddProgress(type, 1);
}

}  // namespace

void OrderShowState::OnEnter(SlotFsm* fsm) {
  OrderStateControl& slot = *fsm->Owner();
  OrdersGenerator* og = slot.Generator();
  slot.IsActiveInHall = true;
  slot.PlayBubble(true);
  _mainGoalType = static_cast<MainGoalType>(og ? og->CurrentMainGoalType() : 0);
  // A new customer's mood is their own; the frames below decide it.
  isShowGoodAnim = false;
  const GlobalData* gd = GlobalData::Ins();
  // IsRunningPatience_ makes the slot a candidate for the first pass of FindTarget; the countdown
  // in OnUpdate depends on the separate IsOpenPatience_.
  if (gd && gd->isOpenPatience) slot.IsRunningPatience_ = true;

  if (_mainGoalType == MainGoalType::GoodMood) {
    slot.ShowGoodMoodMark(true);
    GlobalSaveData* flags = SaveFlags();
    // The done flag is saved only when the tip's callback runs, so until then the tip can come up
    // again on a later entry.
    if (flags && !flags->IsFinishGoodMood() && GlobalData::CurrentLevel == kGoodMoodTipLevel && og &&
        og->links.DoGoodModeTu) {
      const eng::Vec3 at =
          slot.goodMoodImg ? slot.goodMoodImg->transform().position() : slot.element().transform().position();
      og->links.DoGoodModeTu(kGoodMoodTip, at, [] {
        if (GlobalSaveData* f = SaveFlags()) f->SetIsFinishGoodMood(true);
      });
    }
  }
  if (og) og->OnOrderShown();
  SubscribeEvent(ToInt(FsmEventID::SendArgsToOrderShowState), Handler(this, &OrderShowState::ShowOrder));
  SubscribeEvent(ToInt(FsmEventID::HideOneDishInOrderShowState), Handler(this, &OrderShowState::HideOneDish));
}

void OrderShowState::ShowOrder(SlotFsm* fsm, const std::any& /*sender*/, const std::any& userData) {
  OrderStateControl& slot = *fsm->Owner();
  // The pointer form of any_cast yields null for a wrong type instead of throwing, so a wrong
  // payload, a null order and an empty one share this exit.
  const OrderRef* order = std::any_cast<OrderRef>(&userData);
  if (!order || !*order || (*order)->empty()) {
    // An empty order (a table piece without dishes) can never be served: the customer leaves at once.
    eng::Log::Warning(kTag, "slot " + std::to_string(slot.fsmId()) + " got an order without dishes");
    Close(fsm);
    return;
  }
  const Order& dishes = **order;
  // Keys are positions in the order, not dish ids, so equal dishes stay apart: {4, 4, 7} becomes
  // 0:4, 1:4, 2:7. Delivery takes an entry from the first map when the dish is assigned; landing
  // takes it from the second.
  for (size_t k = 0; k < dishes.size(); ++k) {
    slot.CutOrderFoodIndexDict_[static_cast<int>(k)] = dishes[k];
    slot.OrderObj2ComId[static_cast<int>(k)] = dishes[k];
  }
  const GlobalData* gd = GlobalData::Ins();
  for (const auto& [key, dish] : slot.OrderObj2ComId) {
    eng::Template* icon = gd ? gd->OrderSpawnObj(dish) : nullptr;
    // A dish without an icon keeps its entries in both dish maps, so it can still be delivered and
    // the order can still complete.
    if (!icon || !slot.OrderBasePool) continue;
    if (eng::Element* shown = slot.OrderBasePool->Spawn(PoolTemplate(icon)))
      slot.CutOrderObjDict[key] = eng::Ref<eng::Element>(shown);
  }
  Achieve(AchievementType::ServingGuests);
}

void OrderShowState::OnUpdate(SlotFsm* fsm, float elapseSeconds, float /*realElapseSeconds*/) {
  OrderStateControl& slot = *fsm->Owner();
  if (!slot.IsOpenPatience()) return;
  slot.SetPatienceValue(slot.patienceValue() - elapseSeconds);
  slot.SetPatienceFill();
  if (_mainGoalType == MainGoalType::GoodMood) {
    // Exactly half no longer counts: with a full value of 60, 30.1 is good mood and 30 is not.
    // HideOneDish and OnLeave read the flag later to decide on praise.
    isShowGoodAnim = slot.patienceValue() > OrderStateControl::FullPatience() / 2;
    slot.ShowGoodMoodMark(isShowGoodAnim);
  }
  if (slot.patienceValue() <= 0) PatienceRanOut(fsm);
}

void OrderShowState::PatienceRanOut(SlotFsm* fsm) {
  OrdersGenerator* og = fsm->Owner()->Generator();
  // Only a level whose side goal is patience gets a dialog or tip here. In either case the slot
  // closes in this same call, without waiting for an answer.
  const int sideGoal = og && og->links.SecondGoalType ? og->links.SecondGoalType() : 0;
  if (sideGoal == kSideGoalPatience) {
    GlobalSaveData* flags = SaveFlags();
    if (flags && flags->Guidance_SideGoal_Patience()) {
      if (og->links.ShowExtraChoiceDialog)
        og->links.ShowExtraChoiceDialog(kSideGoalPatience);
      else
        eng::Log::Warning(kTag, "no extra-chance dialog joined");
    } else {
      // The first time, the tip explains the side goal and the level is lost when it is read.
      const auto& links = og->links;
      // The link is copied into the closure because the tip may end after this call, when the slot
      // has already left the state.
      OrdersGenerator::Action finish = [failDialog = links.ShowLevelFailDialog] {
        if (failDialog)
          failDialog(false);
        else
          LevelFailDialog::Show(false);
        if (GlobalSaveData* f = SaveFlags()) f->SetGuidance_SideGoal_Patience(true);
      };
      if (links.StartSpecificGuidanceSec)
        links.StartSpecificGuidanceSec(kSecPatienceTip, std::move(finish));
      else
        finish();
    }
  }
  // The customer leaves unserved; the dishes still wanted are lost.
  Close(fsm);
}

void OrderShowState::HideOneDish(SlotFsm* fsm, const std::any& /*sender*/, const std::any& userData) {
  OrderStateControl& slot = *fsm->Owner();
  const int* keyPtr = std::any_cast<int>(&userData);
  // A key missing from OrderObj2ComId, such as one that has landed before, gives neither patience
  // nor goal progress.
  if (!keyPtr || !slot.OrderObj2ComId.contains(*keyPtr)) {
    eng::Log::Warning(kTag, "slot " + std::to_string(slot.fsmId()) + ": no dish entry to take off");
    return;
  }
  const int key = *keyPtr;
  if (auto it = slot.CutOrderObjDict.find(key); it != slot.CutOrderObjDict.end()) {
    if (slot.OrderBasePool && it->second) slot.OrderBasePool->Despawn(it->second, false);
    slot.CutOrderObjDict.erase(it);
  }
  slot.OrderObj2ComId.erase(key);
  // Landed without being taken by the delivery rule: it is served all the same.
  slot.CutOrderFoodIndexDict_.erase(key);
  // The gift is capped: with a full value of 60, 40 becomes 45 but 58 becomes 60.
  slot.SetPatienceValue(std::min(slot.patienceValue() + OrderStateControl::kPatiencePerDish,
                                 OrderStateControl::FullPatience()));
  MainGoalFlight(slot, _mainGoalType, false);
  Achieve(AchievementType::GiveDishes);
  DailyTask(DailyTaskType::HeartyDishes);

  // Complete only when nothing is wanted and nothing is still in the air towards it.
  if (!slot.CutOrderFoodIndexDict_.empty() || !slot.OrderObj2ComId.empty()) return;
  // The flag dates from the last OnUpdate, before this dish gave patience back: with a full value
  // of 60, a customer lifted from 28 to 33 here still earns no praise.
  if (_mainGoalType == MainGoalType::GoodMood && isShowGoodAnim) {
    MainGoalFlight(slot, MainGoalType::GoodMood, true);
    Achieve(AchievementType::Likes);
  }
  Close(fsm);
}

void OrderShowState::Close(SlotFsm* fsm) {
  // The broadcast goes out while the slot still counts as active; the count falls in OnLeave,
  // which the state change brings about.
  Messenger::Broadcast(MessageId::OrderPanelEmpty, fsm->Owner()->fsmId());
  ChangeState<OrderHideState>(fsm);
}

void OrderShowState::MainGoalFlight(OrderStateControl& slot, MainGoalType type, bool orderLeave) const {
  OrdersGenerator* og = slot.Generator();
  FinishAnimCtrl* anim = og ? og->finishAnimCtrl.get() : nullptr;
  const int t = static_cast<int>(type);
  // The type was cast from a plain number in OnEnter, so a value outside the enum's range is
  // dropped before it reaches the animation.
  if (!anim || t < 0 || t > static_cast<int>(MainGoalType::GoodMood)) return;
  const eng::Vec3 end = og->links.mainGoalPos ? og->links.mainGoalPos() : eng::Vec3(0);
  anim->DoMainGoalAnim(type, slot.element().transform().position(), end, orderLeave);
}

void OrderShowState::OnLeave(SlotFsm* fsm, bool isShutdown) {
  OrderStateControl& slot = *fsm->Owner();
  OrdersGenerator* og = slot.Generator();
  slot.IsActiveInHall = false;
  // Pairs with OnOrderShown in OnEnter and runs on shutdown too. CheckWaveFinished does not end
  // the wave while this count is above zero, so a missed decrement would keep the level open.
  if (og) --og->cutActiveOrderCount;
  UnsubscribeEvent(ToInt(FsmEventID::SendArgsToOrderShowState), Handler(this, &OrderShowState::ShowOrder));
  UnsubscribeEvent(ToInt(FsmEventID::HideOneDishInOrderShowState),
                   Handler(this, &OrderShowState::HideOneDish));
  // A level torn down sends nobody away and counts no praise.
  if (isShutdown || !og) return;
  const int id = slot.fsmId();
  if (og->links.UpdateDynRolesPosDictKeyList) og->links.UpdateDynRolesPosDictKeyList(id);
  if (og->links.CallSomeOneLeave) og->links.CallSomeOneLeave(id);
  if (isShowGoodAnim) {
    if (og->links.SetMainGoalPraiseType) og->links.SetMainGoalPraiseType(1);
    DailyTask(DailyTaskType::PraiseConstantly);
  }
}

}  // namespace game
