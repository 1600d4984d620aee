/*
 * Runs one plate as a state machine: an empty state, the plain food, two first toppings and one
 * second topping for each. Events come in through FireEvent, and a state answers only those it
 * subscribed on entry and drops again on leaving. Food states write the food id and price into the
 * plate, where the tap and long-press handlers read them to offer or throw the food. OnInit must
 * run first; it replaces the machine and listeners of an earlier call, and OnDestroyed takes both
 * down.
 */
#include "gameplay/stations/MuffinStateControl.h"

#include <string>

#include "core/messaging/Messenger.h"
#include "core/timer/Timer.h"
#include "data/DataController.h"
#include "data/player/FoodStateTables.h"
#include "data/player/GlobalData.h"
#include "data/player/GlobalSaveData.h"
#include "engine/Log.h"
#include "engine/ReflectionJson.h"
#include "engine/Transform.h"
#include "engine/tween/Tweens.h"
#include "gameplay/GameControl.h"
#include "gameplay/anim/FinishAnimCtrl.h"
#include "screens/restaurant/HallOneBoard.h"
#include "screens/restaurant/LevelFailDialog.h"

namespace game {

ENG_REGISTER(MuffinStateControl, "MuffinStateControl") {
  t.Field("originalImg", &MuffinStateControl::originalImg)
      .Field("mayonnaiseImg", &MuffinStateControl::mayonnaiseImg)
      .Field("mappleImg", &MuffinStateControl::mappleImg)
      .Field("strawberryJamImg", &MuffinStateControl::strawberryJamImg)
      .Field("cheeseImg", &MuffinStateControl::cheeseImg)
      .Field("buttonSelf", &MuffinStateControl::buttonSelf)
      .Field("content", &MuffinStateControl::content)
      .Field("twAlpha", &MuffinStateControl::twAlpha)
      .Field("twScale", &MuffinStateControl::twScale)
      .Field("fsmId", &MuffinStateControl::fsmId)
      .Field("hallItemLevelPrice", &MuffinStateControl::hallItemLevelPrice)
      .Field("cutStateFormItemIndex", &MuffinStateControl::cutStateFormItemIndex)
      .Method("OnInit", &MuffinStateControl::OnInit)
      .Method("OnSingleClick", &MuffinStateControl::OnSingleClick)
      .Method("OnLongPressAction", &MuffinStateControl::OnLongPressAction);
}

namespace {

constexpr const char* kTag = "MuffinStateControl";

using Dunmar::Fsm::FsmEventHandler;
using Dunmar::Fsm::IFsm;
using Owner = MuffinStateControl;

void SetShown(const eng::Ref<eng::ui::Image>& r, bool shown) {
  if (eng::ui::Image* img = r.get()) img->element().SetActive(shown);
}

template <class T>
void PlayTween(const eng::Ref<T>& r, bool forward) {
  if (T* tw = r.get()) tw->Play(forward);
}

// Null when there is no GlobalData or it holds no save, so callers test the result before reading
// a flag.
GlobalSaveData* SaveFlags() {
  GlobalData* gd = GlobalData::Ins();
  return gd ? gd->saveData : nullptr;
}

}  // namespace

// ---------------------------------------------------------------- states

// Every state with food shows its layer, takes its food id and price, and empties on PlateToEmptyState.
class MuffinStateControl::MuffinFoodState : public MuffinStateControl::MuffinStateBase {
 protected:
  // The handler is kept as a member so that subscribing and unsubscribing use the same one. A
  // derived state that overrides OnInit must call this version, or toEmpty_ is unbound when
  // EnterFood subscribes it.
  void OnInit(IFsm<Owner>*) override { toEmpty_ = {this, &MuffinFoodState::OnToEmpty}; }
  // Each OnEnter that calls this needs LeaveFood in its OnLeave, or the subscription outlasts the
  // state.
  void EnterFood(IFsm<Owner>* fsm, const eng::Ref<eng::ui::Image>& layer, int foodId) {
    Owner& c = *fsm->Owner();
    // A plate that went through food ids 0, 1 and 3 shows the original, maple and cheese layers
    // together.
    SetShown(layer, true);  // layers stack: only Empty hides them
    c.cutStateId = foodId;
    c.cutStateTotalPrice = c.CalcStateSellValue(foodId);
    SubscribeEvent(ToInt(FsmEventID::PlateToEmptyState), toEmpty_);
  }
  void LeaveFood() { UnsubscribeEvent(ToInt(FsmEventID::PlateToEmptyState), toEmpty_); }

 private:
  // Defined further down, after MuffinEmptyState, which is its target and is only forward-declared
  // at this point.
  void OnToEmpty(IFsm<Owner>* fsm, const std::any&, const std::any&);
  FsmEventHandler<Owner> toEmpty_;
};

// The machine starts here and each food state can return here, so entry resets what the last
// muffin left behind: id, layers, position and tweens. The plate is listed with the board as free
// for exactly as long as this state lasts.
class MuffinStateControl::MuffinEmptyState final : public MuffinStateControl::MuffinStateBase {
 protected:
  void OnInit(IFsm<Owner>*) override { onFood_ = {this, &MuffinEmptyState::OnSwitchToPlate}; }
  void OnEnter(IFsm<Owner>* fsm) override {
    Owner& c = *fsm->Owner();
    // Any negative id makes IsEmpty true, which turns taps and long presses away.
    c.cutStateId = -1;
    for (auto* layer : {&c.originalImg, &c.mayonnaiseImg, &c.mappleImg, &c.strawberryJamImg, &c.cheeseImg})
      SetShown(*layer, false);
    if (eng::Element* food = c.content.get()) {
      // An interrupted flight must not carry the next muffin away.
      eng::Tweens::Kill(food->transform());
      // Comes after the kill, since a tween still running could move the food off again.
      food->transform().set_localPosition(eng::Vec3(0));
    }
    // OnFly plays these two forward when the food lands; playing them backward undoes that for the
    // next muffin.
    PlayTween(c.twAlpha, false);
    PlayTween(c.twScale, false);
    if (HallOneBoard* board = HallOneBoard::Ins()) board->AddPlateIndex(c.fsmId);
    SubscribeEvent(ToInt(FsmEventID::SwitchToPlate), onFood_);
  }
  void OnLeave(IFsm<Owner>* fsm, bool) override {
    Owner& c = *fsm->Owner();
    UnsubscribeEvent(ToInt(FsmEventID::SwitchToPlate), onFood_);
    if (HallOneBoard* board = HallOneBoard::Ins()) board->RemovePlateIndex(c.fsmId);
    // Cleared on leaving rather than on entering, so the mark survives the emptying that the throw
    // itself causes.
    c.IsTriggerLongPress = false;
  }

 private:
  void OnSwitchToPlate(IFsm<Owner>* fsm, const std::any&, const std::any&) {
    ChangeState<MuffinOriginalState>(fsm);
  }
  FsmEventHandler<Owner> onFood_;
};

// Food id 0, the only state that accepts a first topping: maple leads to id 1 and mayonnaise to id
// 2. The second toppings can be reached only from those two.
class MuffinStateControl::MuffinOriginalState final : public MuffinFoodState {
 protected:
  void OnInit(IFsm<Owner>* fsm) override {
    MuffinFoodState::OnInit(fsm);
    onMaple_ = {this, &MuffinOriginalState::OnMaple};
    onMayonnaise_ = {this, &MuffinOriginalState::OnMayonnaise};
  }
  void OnEnter(IFsm<Owner>* fsm) override {
    Owner& c = *fsm->Owner();
    EnterFood(fsm, c.originalImg, 0);
    if (HallOneBoard* board = HallOneBoard::Ins()) board->AddOriginalFoodIndex(c.fsmId);
    // Sent after the plate has joined the board's list, so a listener that consults the board
    // finds it there.
    Messenger::Broadcast(MessageId::SetMapleMayonnaiseArray, c.fsmId);
    SubscribeEvent(ToInt(FsmEventID::PlateMuffinTransformWithMaple), onMaple_);
    SubscribeEvent(ToInt(FsmEventID::PlateMuffinTransformWithMayonnaise), onMayonnaise_);

    // The finished-food tip follows the burnt-food one, once.
    GlobalSaveData* save = SaveFlags();
    if (save && save->Guidance_BlackFood() && !save->Guidance_FinishFood() && c.links.StartSpecificGuidance)
      c.links.StartSpecificGuidance(c.Position(), kGuidanceFinishedFood);
  }
  // Gives back each subscription and the board entry taken in OnEnter, whichever event ended the
  // state. An entry left behind would still list the plate as holding plain food.
  void OnLeave(IFsm<Owner>* fsm, bool) override {
    LeaveFood();
    UnsubscribeEvent(ToInt(FsmEventID::PlateMuffinTransformWithMaple), onMaple_);
    UnsubscribeEvent(ToInt(FsmEventID::PlateMuffinTransformWithMayonnaise), onMayonnaise_);
    if (HallOneBoard* board = HallOneBoard::Ins()) board->RemoveOriginalFoodIndex(fsm->Owner()->fsmId);
  }

 private:
  void OnMaple(IFsm<Owner>* fsm, const std::any&, const std::any&) { ChangeState<MuffinWithMapleState>(fsm); }
  void OnMayonnaise(IFsm<Owner>* fsm, const std::any&, const std::any&) {
    ChangeState<MuffinWithMayonnaiseState>(fsm);
  }
  FsmEventHandler<Owner> onMaple_, onMayonnaise_;
};

// Food id 1. While it lasts the plate stands in the board's cheese list, and the cheese event
// takes it on to id 3.
class MuffinStateControl::MuffinWithMapleState final : public MuffinFoodState {
 protected:
  void OnInit(IFsm<Owner>* fsm) override {
    MuffinFoodState::OnInit(fsm);
    onCheese_ = {this, &MuffinWithMapleState::OnCheese};
  }
  void OnEnter(IFsm<Owner>* fsm) override {
    Owner& c = *fsm->Owner();
    EnterFood(fsm, c.mappleImg, 1);
    if (HallOneBoard* board = HallOneBoard::Ins()) board->AddCheeseSeqIndexList(c.fsmId);
    SubscribeEvent(ToInt(FsmEventID::GOTOMapleAndCheeseState), onCheese_);
  }
  void OnLeave(IFsm<Owner>* fsm, bool) override {
    LeaveFood();
    UnsubscribeEvent(ToInt(FsmEventID::GOTOMapleAndCheeseState), onCheese_);
    if (HallOneBoard* board = HallOneBoard::Ins()) board->RemoveCheeseSeqIndexList(fsm->Owner()->fsmId);
  }

 private:
  void OnCheese(IFsm<Owner>* fsm, const std::any&, const std::any&) {
    ChangeState<MuffinWithMapleAndCheeseState>(fsm);
  }
  FsmEventHandler<Owner> onCheese_;
};

// Food id 3, an end of the maple branch: it accepts no further topping and joins no board list, so
// the one event it answers is PlateToEmptyState.
class MuffinStateControl::MuffinWithMapleAndCheeseState final : public MuffinFoodState {
 protected:
  void OnEnter(IFsm<Owner>* fsm) override { EnterFood(fsm, fsm->Owner()->cheeseImg, 3); }
  void OnLeave(IFsm<Owner>*, bool) override { LeaveFood(); }
};

// Food id 2. It waits for strawberry, which leads to id 4, and is the only state that answers
// FlyToOrderPanel.
class MuffinStateControl::MuffinWithMayonnaiseState final : public MuffinFoodState {
 protected:
  void OnInit(IFsm<Owner>* fsm) override {
    MuffinFoodState::OnInit(fsm);
    onStrawberry_ = {this, &MuffinWithMayonnaiseState::OnStrawberry};
    onFly_ = {this, &MuffinWithMayonnaiseState::OnFly};
  }
  void OnEnter(IFsm<Owner>* fsm) override {
    Owner& c = *fsm->Owner();
    EnterFood(fsm, c.mayonnaiseImg, 2);
    if (HallOneBoard* board = HallOneBoard::Ins()) board->AddStrawberrySeqIndexList(c.fsmId);
    SubscribeEvent(ToInt(FsmEventID::GOTOMayonnaiseAndStrawberryState), onStrawberry_);
    SubscribeEvent(ToInt(FsmEventID::FlyToOrderPanel), onFly_);
  }
  void OnLeave(IFsm<Owner>* fsm, bool) override {
    LeaveFood();
    UnsubscribeEvent(ToInt(FsmEventID::GOTOMayonnaiseAndStrawberryState), onStrawberry_);
    UnsubscribeEvent(ToInt(FsmEventID::FlyToOrderPanel), onFly_);
    if (HallOneBoard* board = HallOneBoard::Ins()) board->RemoveStrawberrySeqIndexList(fsm->Owner()->fsmId);
  }

 private:
  void OnStrawberry(IFsm<Owner>* fsm, const std::any&, const std::any&) {
    ChangeState<MuffinWithMayonnaiseAndStrawberryState>(fsm);
  }
  // The food flies to the position in the user data and the plate empties shortly after it lands.
  void OnFly(IFsm<Owner>* fsm, const std::any&, const std::any& userdata) {
    Owner& c = *fsm->Owner();
    // The pointer form of any_cast yields null instead of throwing when the user data is empty or
    // holds another type, so the sender must pass exactly an eng::Vec3.
    const eng::Vec3* target = std::any_cast<eng::Vec3>(&userdata);
    if (!target) {
      eng::Log::Error(kTag, "plate " + std::to_string(c.fsmId) + ": flight without a target position");
      return;
    }
    eng::Element* food = c.content.get();
    if (!food) {
      eng::Log::Error(kTag, "plate " + std::to_string(c.fsmId) + " has no food object to fly");
      return;
    }
    eng::Ref<Owner> plate(&c);
    eng::Ref<eng::Element> foodRef(food);
    // The callbacks below also capture this state, which the machine owns. The weak pointer lets
    // them find out that the machine is gone before they use the state, and does not keep the
    // machine alive.
    std::weak_ptr<IFsm<Owner>> weak = c._fsm;
    // The state does not change during the flight: the move takes 0.5 and the wait after it 0.1,
    // so the plate empties about 0.6 after the start. Until then it still hears the strawberry and
    // empty events.
    eng::Tweens::Move(food->transform(), *target, kFlyTime)
        .OnStart([foodRef] {
          // Shrinks the food to half size over the same time as the move, so both end together.
          if (eng::Element* f = foodRef.get()) eng::Tweens::Scale(f->transform(), 0.5f, kFlyTime);
        })
        .OnComplete([this, plate, weak] {
          Owner* p = plate.get();
          if (!p) return;
          PlayTween(p->twAlpha, true);
          PlayTween(p->twScale, true);
          PaskTool::Timer::WaitToDo(eng::Ref<eng::Behaviour>(p), kFlyToEmptyDelay,
                                    eng::Callback<>([this, weak] {
                                      // Only the muffin that flew: the plate may have been emptied since.
                                      std::shared_ptr<IFsm<Owner>> live = weak.lock();
                                      // If strawberry was added in the meantime the current state
                                      // is another one, and the plate keeps its food.
                                      if (live && !live->IsDestroyed() && live->CurrentState() == this)
                                        ChangeState<MuffinEmptyState>(live.get());
                                    }));
        });
  }
  FsmEventHandler<Owner> onStrawberry_, onFly_;
};

// Food id 4, the end of the mayonnaise branch; like the cheese state it can only be emptied.
class MuffinStateControl::MuffinWithMayonnaiseAndStrawberryState final : public MuffinFoodState {
 protected:
  void OnEnter(IFsm<Owner>* fsm) override { EnterFood(fsm, fsm->Owner()->strawberryJamImg, 4); }
  void OnLeave(IFsm<Owner>*, bool) override { LeaveFood(); }
};

void MuffinStateControl::MuffinFoodState::OnToEmpty(IFsm<Owner>* fsm, const std::any&, const std::any&) {
  ChangeState<MuffinEmptyState>(fsm);
}

// ---------------------------------------------------------------- controller

void MuffinStateControl::OnInit() {
  // Tested before the teardown, so a call that comes too early leaves an existing machine and its
  // listeners as they were.
  Dunmar::Fsm::IFsmManager* manager = GameControl::FsmManager();
  if (!manager) {
    eng::Log::Error(kTag, "plate " + std::to_string(fsmId) + ": no state-machine manager yet");
    return;
  }
  // The new machine takes the same name, the station id as text, so the old one goes back to the
  // manager first.
  DestroyMachine();
  LeaveListeners();
  // Must precede Start and any food state, because CalcStateSellValue prices the food with these
  // levels. Without GlobalData the previous list stays.
  if (GlobalData* gd = GlobalData::Ins()) cutHallItemLevelArr = gd->GetCutHallItemLevelArr();
  _fsm = manager->CreateFsm<MuffinStateControl>(
      std::to_string(fsmId), this,
      Dunmar::Fsm::MakeStates<MuffinStateControl>(
          std::make_unique<MuffinEmptyState>(), std::make_unique<MuffinOriginalState>(),
          std::make_unique<MuffinWithMayonnaiseState>(), std::make_unique<MuffinWithMapleState>(),
          std::make_unique<MuffinWithMayonnaiseAndStrawberryState>(),
          std::make_unique<MuffinWithMapleAndCheeseState>()));
  _fsm->Start<MuffinEmptyState>();
  // Joined last, so the first press already finds a running machine.
  JoinListeners();
}

// Events for a plate without a running machine are dropped silently, so callers need not check for
// one.
void MuffinStateControl::FireEvent(int eventId, const std::any& userdata) {
  if (!_fsm || _fsm->IsDestroyed() || !_fsm->IsRunning()) return;
  _fsm->FireEvent(this, eventId, userdata);
}

// Adds up one price per recipe slot, each read from the row of that slot's own level. For example,
// with slots 0 and 2 and levels {2, 1, 3}, slot 0 is read from the level 2 row and slot 2 from the
// level 3 row; prices of 10 and 4 there would give 14.
int MuffinStateControl::CalcStateSellValue(int foodId) const {
  const auto& form = FoodStateTables::HallOneFinishedFoodForm();
  auto recipe = form.find(foodId);
  if (recipe == form.end()) {
    eng::Log::Error(kTag, "没有这个食物状态: " + std::to_string(foodId));
    return 0;
  }
  DataController* data = DataController::Ins();
  if (!data) return 0;
  int sum = 0;
  for (int slot : recipe->second) {
    // An item level list shorter than the recipe (old save) prices the slot at level 1.
    const int level = slot < static_cast<int>(cutHallItemLevelArr.size()) ? cutHallItemLevelArr[slot] : 1;
    const std::vector<int>& row = data->GetCutItemLvSellPrice(GlobalData::CurrentHall, level);
    if (slot >= static_cast<int>(row.size())) {
      eng::Log::Error(kTag, "售价和CD表中没有这个物品:" + std::to_string(slot) +
                                " -- 数组的长度:" + std::to_string(row.size()));
      // A slot with no price adds nothing, and the rest of the recipe still counts.
      continue;
    }
    sum += row[static_cast<size_t>(slot)];
  }
  return sum;
}

// Only offers the dish; the plate keeps its food until PlateToEmptyState arrives, so a dish that
// no order takes stays where it is.
void MuffinStateControl::OnSingleClick() {
  if (IsTriggerLongPress || IsEmpty()) return;
  if (links.SearchCutDishesIndex)
    links.SearchCutDishesIndex(cutStateId, Position(), fsmId, cutStateTotalPrice);
}

// With the rubbish side goal, a throw made before the tip is marked as shown starts the tip, and
// later ones open the extra-chance dialog. With another goal the food is simply thrown.
void MuffinStateControl::OnLongPressAction() {
  // Nothing on the plate: nothing to throw, and no side-goal check for it.
  if (IsEmpty()) return;
  const int sideGoal = SecondGoal();
  GlobalSaveData* save = SaveFlags();
  // Without save data the tip counts as not yet shown.
  const bool rubbishTipShown = save && save->Guidance_SideGoal_Rubbish();
  if (sideGoal == kSideGoalRubbish && !rubbishTipShown) {
    if (links.StartSpecificGuidanceSec) {
      eng::Ref<GlobalSaveData> saveRef(save);
      // Copied out of the links so that the finish action does not depend on the plate, which may
      // be gone when the tip ends.
      auto showFail = links.ShowLevelFailDialog;
      links.StartSpecificGuidanceSec(kGuidanceSecRubbish, [saveRef, showFail] {
        if (showFail)
          showFail(false);
        else
          LevelFailDialog::Show(false);
        // Marked only when the tip finishes, so one that is cut short is offered again at the next
        // throw.
        if (GlobalSaveData* s = saveRef.get()) s->SetGuidance_SideGoal_Rubbish(true);
      });
    }
  } else if (sideGoal == kSideGoalRubbish) {
    if (links.ShowExtraChoice) links.ShowExtraChoice(kSideGoalRubbish);
  }
  // Reached from every branch above: dialogs and tips do not hold back the throw.
  ThrowAway(cutStateId);
}

// The tutorial's food id selects what the bin animation is given, while the plate empties whatever
// it actually holds.
void MuffinStateControl::OnTutorialLongPress(int foodState) {
  // Every plate hears the hook; an empty one has nothing to throw.
  if (IsEmpty()) return;
  ThrowAway(foodState);
}

// The animation is started while the food is still on the plate, and the empty event follows at
// once without waiting for it to end.
void MuffinStateControl::ThrowAway(int foodId) {
  if (FinishAnimCtrl* anim = links.finishAnimCtrl.get()) {
    eng::Ref<MuffinStateControl> self(this);
    anim->DoFinishAnim_2(
        foodId, Position(), GlobalData::CurrentHall,
        [self] {
          if (MuffinStateControl* p = self.get()) p->IsTriggerLongPress = true;
        },
        nullptr);
  }
  // Outside the if, so the plate empties even when no animation control is linked.
  FireEvent(FsmEventID::PlateToEmptyState);
}

void MuffinStateControl::OnDestroyed() {
  DestroyMachine();
  LeaveListeners();
  Super::OnDestroyed();
}

void MuffinStateControl::DestroyMachine() {
  if (!_fsm) return;
  // Moved out first, so _fsm is already null while the manager takes the machine down; a FireEvent
  // made from a state's OnLeave then returns at once.
  std::shared_ptr<Fsm> fsm = std::move(_fsm);
  _fsm.reset();
  if (fsm->IsDestroyed()) return;
  if (Dunmar::Fsm::IFsmManager* manager = GameControl::FsmManager())
    manager->DestroyFsm<MuffinStateControl>(fsm);
}

// joined_ keeps a repeated call from adding the handlers twice, which would run them twice per
// press. Every listener added here needs its counterpart in LeaveListeners with the same object
// and method.
void MuffinStateControl::JoinListeners() {
  if (joined_) return;
  joined_ = true;
  if (DoubleClickButton* b = buttonSelf.get()) {
    b->onClick.AddListener(eng::Callback<>(this, &MuffinStateControl::OnSingleClick));
    b->OnLongPress().AddListener(eng::Callback<>(this, &MuffinStateControl::OnLongPressAction));
    b->OnDoubleClick().AddListener(eng::Callback<>(this, &MuffinStateControl::OnDoubleClickNothing));
  }
  if (links.AddFinishedFoodHook)
    links.AddFinishedFoodHook(Delegate<int>(this, &MuffinStateControl::OnTutorialLongPress));
}

// Does nothing unless JoinListeners ran before, so both OnInit and OnDestroyed may call it freely.
void MuffinStateControl::LeaveListeners() {
  if (!joined_) return;
  joined_ = false;
  if (DoubleClickButton* b = buttonSelf.get()) {
    b->onClick.RemoveListener(eng::Callback<>(this, &MuffinStateControl::OnSingleClick));
    b->OnLongPress().RemoveListener(eng::Callback<>(this, &MuffinStateControl::OnLongPressAction));
    b->OnDoubleClick().RemoveListener(eng::Callback<>(this, &MuffinStateControl::OnDoubleClickNothing));
  }
  if (links.RemoveFinishedFoodHook)
    links.RemoveFinishedFoodHook(Delegate<int>(this, &MuffinStateControl::OnTutorialLongPress));
}

bool MuffinStateControl::IsEmpty() const {
  // Food id 0 is the plain muffin, so only negative ids mean empty.
  return cutStateId < 0;
}

int MuffinStateControl::SecondGoal() const {
  // The fallback 0 differs from kSideGoalRubbish, which is 2, so an unset link makes a throw open
  // no tip or dialog.
  return links.SecondGoalType ? links.SecondGoalType() : 0;
}

eng::Vec3 MuffinStateControl::Position() const {
  return transform().position();
}

}  // namespace game
