/*
 * Runs a tray as a state machine in which each state owns one stage of the dish. OnInit builds the
 * machine and starts it in Empty, and events passed through FireEvent move it on. Entering a state
 * shows its layer and, for food, sets cutStateId; offers broadcast on entry are withdrawn on
 * leaving. Only Empty hides layers and clears the topping flags, so a dish is built up by
 * stacking. The button handlers work from the shared cutStateId: a tap hands the dish to a link,
 * and a long press throws it and fires the event that leads back to Empty.
 */
#include "gameplay/stations/TrayStateControl.h"

#include <string>

#include "core/messaging/Messenger.h"
#include "data/player/GlobalData.h"
#include "data/player/GlobalSaveData.h"
#include "engine/Log.h"
#include "engine/ReflectionJson.h"
#include "engine/Transform.h"
#include "gameplay/GameControl.h"
#include "gameplay/anim/FinishAnimCtrl.h"

namespace game {

// Run-time values such as cutStateId, _fsm and IsTriggerLongPress are not registered and begin
// from their in-class defaults.
ENG_REGISTER(TrayStateControl, "TrayStateControl") {
  t.Field("originalImg", &TrayStateControl::originalImg)
      .Field("stageOneImg", &TrayStateControl::stageOneImg)
      .Field("stageTwoImg", &TrayStateControl::stageTwoImg)
      .Field("stageThreeImg", &TrayStateControl::stageThreeImg)
      .Field("stagePreImg", &TrayStateControl::stagePreImg)
      .Field("buttonSelf", &TrayStateControl::buttonSelf)
      .Field("fsmId", &TrayStateControl::fsmId)
      .Field("fsmGroupId", &TrayStateControl::fsmGroupId)
      .Field("EmptyAddIndex", &TrayStateControl::EmptyAddIndex)
      .Field("hallItemLevelPrice", &TrayStateControl::hallItemLevelPrice)
      .Field("cutStateFormItemIndex", &TrayStateControl::cutStateFormItemIndex)
      .Method("OnInit", &TrayStateControl::OnInit)
      .Method("OnDes", &TrayStateControl::OnDes)
      .Method("OnSingleClick", &TrayStateControl::OnSingleClick)
      .Method("OnlongPressClick", &TrayStateControl::OnlongPressClick);
}

namespace {

constexpr const char* kTag = "TrayStateControl";

using Dunmar::Fsm::FsmEventHandler;
using Dunmar::Fsm::IFsm;
using Owner = TrayStateControl;

// An unassigned picture is skipped, which lets trays without a pre-dish leave stagePreImg unset.
void SetShown(const eng::Ref<eng::ui::Image>& r, bool shown) {
  if (eng::ui::Image* img = r.get()) img->element().SetActive(shown);
}

// Queue membership for the board: (group id, station id), heard a frame later.
void Tell(MessageId id, const Owner& c) {
  Messenger::Broadcast(id, c.fsmGroupId, c.fsmId);
}

}  // namespace

// ---------------------------------------------------------------- states

class TrayStateControl::TrayEmptyState final : public TrayStateControl::TrayStateBase {
 protected:
  // The handlers are members filled once, so OnLeave can unsubscribe with the same objects that
  // OnEnter subscribed.
  void OnInit(IFsm<Owner>*) override {
    onFood_ = {this, &TrayEmptyState::OnSwitchToPlate};
    onPre_ = {this, &TrayEmptyState::OnPreStage};
  }
  void OnEnter(IFsm<Owner>* fsm) override {
    Owner& c = *fsm->Owner();
    // With -1, HasFood is false and the button handlers return early.
    c.cutStateId = -1;
    // These flags must be cleared between dishes. If isEnterTwoStage survived, the next dish would
    // count as having both toppings as soon as it got its first one.
    c.isEnterOneStage = c.isEnterTwoStage = false;
    for (auto* layer : {&c.originalImg, &c.stageOneImg, &c.stageTwoImg, &c.stageThreeImg, &c.stagePreImg})
      SetShown(*layer, false);
    // Remembered so that leaving withdraws exactly what was offered.
    offered_ = c.EmptyAddIndex;
    // With EmptyAddIndex false the tray asks only for a pre-dish here, and finished food is first
    // requested by TrayPreStageState.
    if (offered_) Tell(MessageId::AddTrayIndex, c);
    Tell(MessageId::AddTrayPreIndex, c);
    SubscribeEvent(ToInt(FsmEventID::SwitchToPlate), onFood_);
    SubscribeEvent(ToInt(FsmEventID::ChangeToPreStageState), onPre_);
  }
  void OnLeave(IFsm<Owner>* fsm, bool) override {
    Owner& c = *fsm->Owner();
    UnsubscribeEvent(ToInt(FsmEventID::SwitchToPlate), onFood_);
    UnsubscribeEvent(ToInt(FsmEventID::ChangeToPreStageState), onPre_);
    if (offered_) Tell(MessageId::RemoveTrayIndex, c);
    Tell(MessageId::RemoveTrayPreIndex, c);
    // Cleared on leaving rather than on entering, so the flag outlasts the change to Empty that
    // the throw itself causes.
    c.IsTriggerLongPress = false;
  }

 private:
  void OnSwitchToPlate(IFsm<Owner>* fsm, const std::any&, const std::any&) {
    ChangeState<TrayOriginalState>(fsm);
  }
  void OnPreStage(IFsm<Owner>* fsm, const std::any&, const std::any&) { ChangeState<TrayPreStageState>(fsm); }
  FsmEventHandler<Owner> onFood_, onPre_;
  bool offered_ = false;
};

// A pre-dish is on the tray but no food yet. cutStateId stays at -1 from Empty, so taps and long
// presses do nothing, and the only event subscribed is the arrival of food. The offer for food is
// made whatever EmptyAddIndex says. The pre-dish picture is not hidden on leaving and remains part
// of the finished dish until Empty clears it.
class TrayStateControl::TrayPreStageState final : public TrayStateControl::TrayStateBase {
 protected:
  void OnInit(IFsm<Owner>*) override { onFood_ = {this, &TrayPreStageState::OnSwitchToPlate}; }
  void OnEnter(IFsm<Owner>* fsm) override {
    Owner& c = *fsm->Owner();
    SetShown(c.stagePreImg, true);
    Tell(MessageId::AddTrayIndex, c);
    SubscribeEvent(ToInt(FsmEventID::SwitchToPlate), onFood_);
  }
  void OnLeave(IFsm<Owner>* fsm, bool) override {
    UnsubscribeEvent(ToInt(FsmEventID::SwitchToPlate), onFood_);
    Tell(MessageId::RemoveTrayIndex, *fsm->Owner());
  }

 private:
  void OnSwitchToPlate(IFsm<Owner>* fsm, const std::any&, const std::any&) {
    ChangeState<TrayOriginalState>(fsm);
  }
  FsmEventHandler<Owner> onFood_;
};

// Plain food without toppings. It can be emptied or take either topping first, so it joins both
// topping queues.
class TrayStateControl::TrayOriginalState final : public TrayStateControl::TrayStateBase {
 protected:
  void OnInit(IFsm<Owner>*) override {
    toEmpty_ = {this, &TrayOriginalState::OnToEmpty};
    onOne_ = {this, &TrayOriginalState::OnStageOne};
    onTwo_ = {this, &TrayOriginalState::OnStageTwo};
  }
  void OnEnter(IFsm<Owner>* fsm) override {
    Owner& c = *fsm->Owner();
    c.cutStateId = c.FoodIdOfStage(0);
    SetShown(c.originalImg, true);
    Tell(MessageId::AddDoSingOneIndex, c);
    Tell(MessageId::AddDosingTwoIndex, c);
    SubscribeEvent(ToInt(FsmEventID::PlateToEmptyState), toEmpty_);
    SubscribeEvent(ToInt(FsmEventID::ChangeToStageOneState), onOne_);
    SubscribeEvent(ToInt(FsmEventID::ChangeToStageTwoState), onTwo_);
  }
  void OnLeave(IFsm<Owner>* fsm, bool) override {
    Owner& c = *fsm->Owner();
    UnsubscribeEvent(ToInt(FsmEventID::PlateToEmptyState), toEmpty_);
    UnsubscribeEvent(ToInt(FsmEventID::ChangeToStageOneState), onOne_);
    UnsubscribeEvent(ToInt(FsmEventID::ChangeToStageTwoState), onTwo_);
    // Both offers are withdrawn whichever event ended the state, and the next state makes its own.
    // After the first topping, for example, the tray leaves both queues and TrayStageOneState then
    // joins the second one again.
    Tell(MessageId::RemoveDoSingOneIndex, c);
    Tell(MessageId::RemoveDosingTwoIndex, c);
  }

 private:
  void OnToEmpty(IFsm<Owner>* fsm, const std::any&, const std::any&) { ChangeState<TrayEmptyState>(fsm); }
  void OnStageOne(IFsm<Owner>* fsm, const std::any&, const std::any&) { ChangeState<TrayStageOneState>(fsm); }
  void OnStageTwo(IFsm<Owner>* fsm, const std::any&, const std::any&) { ChangeState<TrayStageTwoState>(fsm); }
  FsmEventHandler<Owner> toEmpty_, onOne_, onTwo_;
};

// The first topping has just been added, either to plain food or to a dish that already has the
// second. The layers shown earlier stay on, so this state adds only its own picture.
class TrayStateControl::TrayStageOneState final : public TrayStateControl::TrayStateBase {
 protected:
  void OnInit(IFsm<Owner>*) override {
    toEmpty_ = {this, &TrayStageOneState::OnToEmpty};
    onTwo_ = {this, &TrayStageOneState::OnStageTwo};
  }
  void OnEnter(IFsm<Owner>* fsm) override {
    Owner& c = *fsm->Owner();
    c.isEnterOneStage = true;
    SetShown(c.stageOneImg, true);
    // isEnterTwoStage tells the two ways in apart. Plain to first topping gives stage 1; plain to
    // second to first finds the flag set and gives stage 3, the same dish as the opposite order.
    c.cutStateId = c.FoodIdOfStage(c.isEnterTwoStage ? 3 : 1);
    Tell(MessageId::AddDosingTwoIndex, c);
    SubscribeEvent(ToInt(FsmEventID::PlateToEmptyState), toEmpty_);
    SubscribeEvent(ToInt(FsmEventID::ChangeToStageTwoState), onTwo_);
  }
  void OnLeave(IFsm<Owner>* fsm, bool) override {
    UnsubscribeEvent(ToInt(FsmEventID::PlateToEmptyState), toEmpty_);
    UnsubscribeEvent(ToInt(FsmEventID::ChangeToStageTwoState), onTwo_);
    Tell(MessageId::RemoveDosingTwoIndex, *fsm->Owner());
  }

 private:
  void OnToEmpty(IFsm<Owner>* fsm, const std::any&, const std::any&) { ChangeState<TrayEmptyState>(fsm); }
  void OnStageTwo(IFsm<Owner>* fsm, const std::any&, const std::any&) { ChangeState<TrayStageTwoState>(fsm); }
  FsmEventHandler<Owner> toEmpty_, onTwo_;
};

// The mirror of TrayStageOneState for the second topping.
class TrayStateControl::TrayStageTwoState final : public TrayStateControl::TrayStateBase {
 protected:
  void OnInit(IFsm<Owner>*) override {
    toEmpty_ = {this, &TrayStageTwoState::OnToEmpty};
    onOne_ = {this, &TrayStageTwoState::OnStageOne};
  }
  void OnEnter(IFsm<Owner>* fsm) override {
    Owner& c = *fsm->Owner();
    c.isEnterTwoStage = true;
    SetShown(c.stageTwoImg, true);
    // Coming straight from plain food this is stage 2. Coming through TrayStageOneState,
    // isEnterOneStage is still set, since only Empty clears it, and the stage is 3.
    c.cutStateId = c.FoodIdOfStage(c.isEnterOneStage ? 3 : 2);
    Tell(MessageId::AddDoSingOneIndex, c);
    SubscribeEvent(ToInt(FsmEventID::PlateToEmptyState), toEmpty_);
    SubscribeEvent(ToInt(FsmEventID::ChangeToStageOneState), onOne_);
  }
  void OnLeave(IFsm<Owner>* fsm, bool) override {
    UnsubscribeEvent(ToInt(FsmEventID::PlateToEmptyState), toEmpty_);
    UnsubscribeEvent(ToInt(FsmEventID::ChangeToStageOneState), onOne_);
    Tell(MessageId::RemoveDoSingOneIndex, *fsm->Owner());
  }

 private:
  void OnToEmpty(IFsm<Owner>* fsm, const std::any&, const std::any&) { ChangeState<TrayEmptyState>(fsm); }
  void OnStageOne(IFsm<Owner>* fsm, const std::any&, const std::any&) { ChangeState<TrayStageOneState>(fsm); }
  FsmEventHandler<Owner> toEmpty_, onOne_;
};

// No event leads here: both toppings are reached through StageOne and StageTwo. Kept so the machine has
// its full set of states; should anything start it, it holds the full dish and can be emptied.
class TrayStateControl::TrayStageThreeState final : public TrayStateControl::TrayStateBase {
 protected:
  void OnInit(IFsm<Owner>*) override { toEmpty_ = {this, &TrayStageThreeState::OnToEmpty}; }
  void OnEnter(IFsm<Owner>* fsm) override {
    Owner& c = *fsm->Owner();
    SetShown(c.stageThreeImg, true);
    c.cutStateId = c.FoodIdOfStage(3);
    SubscribeEvent(ToInt(FsmEventID::PlateToEmptyState), toEmpty_);
  }
  // There is no offer to withdraw, because OnEnter makes none.
  void OnLeave(IFsm<Owner>*, bool) override {
    UnsubscribeEvent(ToInt(FsmEventID::PlateToEmptyState), toEmpty_);
  }

 private:
  void OnToEmpty(IFsm<Owner>* fsm, const std::any&, const std::any&) { ChangeState<TrayEmptyState>(fsm); }
  FsmEventHandler<Owner> toEmpty_;
};

// ---------------------------------------------------------------- controller

void TrayStateControl::OnInit() {
  // Checked before anything is torn down, so a call without a manager leaves an existing machine
  // and its listeners as they were.
  Dunmar::Fsm::IFsmManager* manager = GameControl::FsmManager();
  if (!manager) {
    eng::Log::Error(kTag, "tray " + std::to_string(fsmId) + ": no state-machine manager yet");
    return;
  }
  // The old machine goes first because the new one is registered under the same name, the station
  // id. LeaveListeners clears joined_, without which JoinListeners below would return at once.
  OnDes();
  LeaveListeners();
  _fsm = manager->CreateFsm<TrayStateControl>(
      std::to_string(fsmId), this,
      Dunmar::Fsm::MakeStates<TrayStateControl>(
          std::make_unique<TrayEmptyState>(), std::make_unique<TrayOriginalState>(),
          std::make_unique<TrayStageOneState>(), std::make_unique<TrayStageTwoState>(),
          std::make_unique<TrayStageThreeState>(), std::make_unique<TrayPreStageState>()));
  _fsm->Start<TrayEmptyState>();
  // Joined after the start, so the first click already finds a running machine.
  JoinListeners();
}

// Can be called repeatedly: without a machine it returns at once, and a machine that is already
// destroyed is only released. It does not detach the button; OnDestroyed and the next OnInit do
// that.
void TrayStateControl::OnDes() {
  if (!_fsm) return;
  // The member is emptied before the machine is destroyed, so a FireEvent or OnDes call made
  // during the destruction finds no machine. The local pointer keeps the machine alive until the
  // manager is done.
  std::shared_ptr<Dunmar::Fsm::IFsm<TrayStateControl>> fsm = std::move(_fsm);
  _fsm.reset();
  if (fsm->IsDestroyed()) return;
  if (Dunmar::Fsm::IFsmManager* manager = GameControl::FsmManager())
    manager->DestroyFsm<TrayStateControl>(fsm);
}

// Events are dropped, not queued, while there is no running machine. A caller gets no sign of
// this.
void TrayStateControl::FireEvent(int eventId, const std::any& userdata) {
  if (!_fsm || _fsm->IsDestroyed() || !_fsm->IsRunning()) return;
  _fsm->FireEvent(this, eventId, userdata);
}

int TrayStateControl::FoodIdOfStage(int stage) const {
  const GlobalData* gd = GlobalData::Ins();
  if (!gd) return 0;
  // The stage picks the row and the cooking line the column: group 1 reads column 0, any other
  // group column 1. A full dish on group 2 is therefore GetCutFoodStateIndex(3)[1].
  return gd->GetCutFoodStateIndex(stage)[fsmGroupId == 1 ? 0 : 1];
}

// Only offers the dish and changes no state here. The food stays on the tray until
// PlateToEmptyState arrives, so a refused dish can be offered again.
void TrayStateControl::OnSingleClick() {
  if (IsTriggerLongPress || !HasFood() || !links.SearchCutDishesIndex) return;
  GlobalData* gd = GlobalData::Ins();
  const int price = gd ? gd->CalcStateSellValue(cutStateId) : 0;
  links.SearchCutDishesIndex(cutStateId, Position(), fsmId, price);
}

void TrayStateControl::OnlongPressClick() {
  // An empty tray, or one holding only its pre-dish, has no food to throw.
  if (!HasFood()) return;
  if (FinishAnimCtrl* anim = links.finishAnimCtrl.get()) {
    eng::Ref<TrayStateControl> self(this);
    // Called before the event below, because that event leads to Empty, which sets cutStateId to
    // -1, and the animation needs the id of the thrown food. The callback holds a Ref and checks
    // it, as the tray may be gone when it runs.
    anim->DoFinishAnim_2(
        cutStateId, Position(), GlobalData::CurrentHall,
        [self] {
          if (TrayStateControl* t = self.get()) t->IsTriggerLongPress = true;
        },
        nullptr);
  }
  // Fired with or without an animation link, so the throw always asks for the tray to be emptied.
  FireEvent(FsmEventID::PlateToEmptyState);
  // The tray never starts the rubbish tip; it only offers the extra chance once the tip has been seen.
  GlobalData* gd = GlobalData::Ins();
  GlobalSaveData* save = gd ? gd->saveData : nullptr;
  // An unset link gives 0, which never equals kSideGoalRubbish (2), so no extra choice is shown.
  const int sideGoal = links.SecondGoalType ? links.SecondGoalType() : 0;
  if (save && save->Guidance_SideGoal_Rubbish() && sideGoal == kSideGoalRubbish && links.ShowExtraChoice)
    links.ShowExtraChoice(kSideGoalRubbish);
}

void TrayStateControl::OnDestroyed() {
  // The button is detached before the machine goes, so no click can reach a tray that is being
  // torn down.
  LeaveListeners();
  // A machine left registered would keep a dead owner and block the next tray of that id.
  OnDes();
  Super::OnDestroyed();
}

void TrayStateControl::JoinListeners() {
  // joined_ keeps a second call from adding every handler twice, which would offer a dish twice on
  // one tap.
  if (joined_) return;
  joined_ = true;
  if (DoubleClickButton* b = buttonSelf.get()) {
    b->OnDoubleClick().AddListener(eng::Callback<>(this, &TrayStateControl::OnDoubleClickNothing));
    b->onClick.AddListener(eng::Callback<>(this, &TrayStateControl::OnSingleClick));
    b->OnLongPress().AddListener(eng::Callback<>(this, &TrayStateControl::OnlongPressClick));
  }
}

void TrayStateControl::LeaveListeners() {
  if (!joined_) return;
  joined_ = false;
  if (DoubleClickButton* b = buttonSelf.get()) {
    // Each listener is removed by building its callback again from the same object and method, so
    // these three must match the ones added in JoinListeners.
    b->OnDoubleClick().RemoveListener(eng::Callback<>(this, &TrayStateControl::OnDoubleClickNothing));
    b->onClick.RemoveListener(eng::Callback<>(this, &TrayStateControl::OnSingleClick));
    b->OnLongPress().RemoveListener(eng::Callback<>(this, &TrayStateControl::OnlongPressClick));
  }
}

eng::Vec3 TrayStateControl::Position() const {
  return transform().position();
}

}  // namespace game
