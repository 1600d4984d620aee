/*
 * Runs one griddle as a state machine: empty, cooking, finished, then either back to empty by a
 * tap or on to burnt, which is cleared back to empty. Events from outside start the cooking, taps
 * go through OnTap, and the timer's callbacks drive the other changes. The states keep the scene
 * references in their owner, and what a state subscribes on entry it removes on leaving. OnInit
 * has to come first; until then events and clearing are ignored.
 */
#include "gameplay/stations/ComalStateControl.h"

#include <string>

#include "core/messaging/Messenger.h"
#include "data/player/GlobalData.h"
#include "data/player/GlobalSaveData.h"
#include "engine/Element.h"
#include "engine/Log.h"
#include "engine/ReflectionJson.h"
#include "engine/Transform.h"
#include "engine/tween/Tween.h"
#include "gameplay/GameControl.h"
#include "gameplay/anim/FinishAnimCtrl.h"
#include "screens/restaurant/LevelFailDialog.h"
#include "ui/audio/AudioManager.h"

namespace game {

ENG_REGISTER(ComalStateControl, "ComalStateControl") {
  t.Field("cooking", &ComalStateControl::cooking)
      .Field("cookingFinish", &ComalStateControl::cookingFinish)
      .Field("cookingBlack", &ComalStateControl::cookingBlack)
      .Field("buttonSelf", &ComalStateControl::buttonSelf)
      .Field("cookingTime", &ComalStateControl::cookingTime)
      .Field("cookFinishToBlackTime", &ComalStateControl::cookFinishToBlackTime)
      .Field("fsmId", &ComalStateControl::fsmId)
      .Field("fsmGroupId", &ComalStateControl::fsmGroupId)
      .Field("levelIndex", &ComalStateControl::levelIndex)
      .Field("sellIndex", &ComalStateControl::sellIndex)
      .Field("timerImgObj", &ComalStateControl::timerImgObj)
      .Field("StateType", &ComalStateControl::StateType)
      .Method("OnInit", &ComalStateControl::OnInit);
}

namespace {

constexpr const char* kTag = "ComalStateControl";

using Dunmar::Fsm::IFsm;
using Owner = ComalStateControl;

template <class T>
void SetShown(const eng::Ref<T>& r, bool shown) {
  if (T* c = r.get()) c->element().SetActive(shown);
}

// The non-template overload is chosen for an element reference, so timerImgObj is switched
// directly and not through a component.
void SetShown(const eng::Ref<eng::Element>& r, bool shown) {
  if (eng::Element* e = r.get()) e->SetActive(shown);
}

void SetInteractable(const eng::Ref<DoubleClickButton>& b, bool on) {
  if (DoubleClickButton* button = b.get()) button->interactable = on;
}

MultipleAudio* StationSounds() {
  AudioManager* audio = AudioManager::Ins();
  return audio ? audio->MultipleAudio.get() : nullptr;
}

bool QuickCook() {
  return GlobalData::IsOpenQuickCook;
}

}  // namespace

// ---------------------------------------------------------------- states

class ComalStateControl::ComalEmptyState final : public ComalStateControl::ComalStateBase {
 protected:
  // The handler is a member so that OnLeave removes the same one that OnEnter subscribed.
  void OnInit(IFsm<Owner>*) override { onCook_ = {this, &ComalEmptyState::OnTransform2Cooking}; }
  void OnEnter(IFsm<Owner>* fsm) override {
    Owner& c = *fsm->Owner();
    // The states set this value only on entering empty and burnt, so it still reads empty while
    // food cooks or waits finished.
    c.StateType = ComalStateType::empty;
    SetShown(c.cooking, false);
    SetShown(c.cookingFinish, false);
    SetShown(c.cookingBlack, false);
    SetInteractable(c.buttonSelf, false);
    // Undoes the hiding done by the burnt state. The timer may sit on timerImgObj itself, so
    // hiding that object has to come second, or the ring would stay visible on an empty griddle.
    SetShown(c.timerImg, true);
    SetShown(c.timerImgObj, false);
    // This announces the griddle as free before the subscription below; a cooking event fired
    // before that subscription is ignored.
    Messenger::Broadcast(MessageId::AddComalIndex, c.fsmGroupId, c.fsmId);
    SubscribeEvent(ToInt(FsmEventID::Transform2Cooking), onCook_);
  }
  void OnLeave(IFsm<Owner>* fsm, bool) override {
    Owner& c = *fsm->Owner();
    UnsubscribeEvent(ToInt(FsmEventID::Transform2Cooking), onCook_);
    Messenger::Broadcast(MessageId::RemoveComalIndex, c.fsmGroupId, c.fsmId);
  }

 private:
  void OnTransform2Cooking(IFsm<Owner>* fsm, const std::any&, const std::any&) {
    ChangeState<ComalCookingState>(fsm);
  }
  Dunmar::Fsm::FsmEventHandler<Owner> onCook_;
};

class ComalStateControl::ComalCookingState final : public ComalStateControl::ComalStateBase {
 protected:
  void OnEnter(IFsm<Owner>* fsm) override {
    Owner& c = *fsm->Owner();
    SetShown(c.cooking, true);
    SetShown(c.timerImgObj, true);
    // The sound is filed under fsmId, and the finished state removes it by the same id.
    if (MultipleAudio* sounds = StationSounds())
      sounds->AddOneAudio(c.fsmId, c.fsmGroupId == 1 ? kCookSoundGroupOne : kCookSoundOther);
    // The booster is read again here because it may be switched on after OnInit: a table time of 5
    // s then becomes 0.5 s for this round, and cookingTime itself is left alone.
    const float time = QuickCook() ? kQuickCookTime : c.cookingTime;
    if (TimerImg* timer = c.timerImg.get()) {
      // The green fill cannot be stopped: its end only counts while this machine still cooks.
      std::weak_ptr<IFsm<Owner>> weak = c._fsm;
      // The weak pointer ties the callback to this one machine. After a second OnInit the old
      // machine is destroyed, and a fill it started ends without effect.
      timer->FillTimerImgGreen(time, [this, weak] {
        std::shared_ptr<IFsm<Owner>> live = weak.lock();
        if (live && !live->IsDestroyed() && live->CurrentState() == this)
          ChangeState<ComalCookFinishState>(live.get());
      });
    } else {
      eng::Log::Error(kTag, "griddle " + std::to_string(c.fsmId) + " has no timer: the food is done at once");
      ChangeState<ComalCookFinishState>(fsm);
    }
  }
  void OnLeave(IFsm<Owner>* fsm, bool) override { SetShown(fsm->Owner()->cooking, false); }
};

class ComalStateControl::ComalCookFinishState final : public ComalStateControl::ComalStateBase {
 protected:
  void OnInit(IFsm<Owner>*) override { onTaken_ = {this, &ComalCookFinishState::OnComalToEmpty}; }
  void OnEnter(IFsm<Owner>* fsm) override {
    Owner& c = *fsm->Owner();
    SetShown(c.cookingFinish, true);
    // OnLeave does not switch this off; the empty state does, so the button stays interactable
    // while the food is burnt.
    SetInteractable(c.buttonSelf, true);
    // Two routes lead to OnTap, the real button and the tutorial's simulated tap, and both must be
    // removed in OnLeave.
    tap_ = Delegate<>(&c, &ComalStateControl::OnTap);
    c.OnButtonClick += tap_;
    if (DoubleClickButton* b = c.buttonSelf.get())
      b->onClick.AddListener(eng::Callback<>(&c, &ComalStateControl::OnTap));
    SubscribeEvent(ToInt(FsmEventID::ComalToEmptyState), onTaken_);

    // The sizzle belongs to cooking, whichever way the finished food waits.
    if (MultipleAudio* sounds = StationSounds()) sounds->DestroyAudio(c.fsmId);
    // Food never burns while the first-run tutorial plays or under the no-burn booster.
    GlobalData* gd = GlobalData::Ins();
    const bool tutorialDone = gd && gd->IsFinishGuidance();
    // Missing GlobalData counts as an unfinished tutorial, so the food waits without limit. This
    // return skips everything below it, so steps needed in every case belong above.
    if (!tutorialDone || GlobalData::IsOpenNoFireBlack) return;
    if (TimerImg* timer = c.timerImg.get()) {
      std::weak_ptr<IFsm<Owner>> weak = c._fsm;
      burn_ = timer->FillTimerImgYellowCanStop(c.cookFinishToBlackTime, [this, weak] {
        std::shared_ptr<IFsm<Owner>> live = weak.lock();
        if (live && !live->IsDestroyed() && live->CurrentState() == this)
          ChangeState<ComalBlackState>(live.get());
      });
    }
  }
  void OnLeave(IFsm<Owner>* fsm, bool) override {
    Owner& c = *fsm->Owner();
    SetShown(c.cookingFinish, false);
    UnsubscribeEvent(ToInt(FsmEventID::ComalToEmptyState), onTaken_);
    if (DoubleClickButton* b = c.buttonSelf.get())
      b->onClick.RemoveListener(eng::Callback<>(&c, &ComalStateControl::OnTap));
    c.OnButtonClick -= tap_;
    // The state object is reused, so the check in the callback cannot tell old food from new. With
    // food tapped after 1 s and the next batch cooked in 5 s, a surviving 14 s timer would burn
    // the new food after 8 s.
    burn_.Kill();
  }

 private:
  void OnComalToEmpty(IFsm<Owner>* fsm, const std::any&, const std::any&) {
    // The board moves the food onto the free plate or tray with the smallest id.
    Messenger::Broadcast(MessageId::Click_Finished_Food, fsm->Owner()->fsmGroupId);
    // The change comes after the message, so the finished food is handed over before the griddle
    // announces itself as empty.
    ChangeState<ComalEmptyState>(fsm);
  }
  Dunmar::Fsm::FsmEventHandler<Owner> onTaken_;
  Delegate<> tap_;
  eng::Tween burn_;
};

class ComalStateControl::ComalBlackState final : public ComalStateControl::ComalStateBase {
 protected:
  void OnEnter(IFsm<Owner>* fsm) override {
    Owner& c = *fsm->Owner();
    c.StateType = ComalStateType::black;
    SetShown(c.cookingBlack, true);
    SetShown(c.timerImg, false);
    // The long press and the tutorial's hook share one handler, which checks the state before it
    // clears anything.
    if (DoubleClickButton* b = c.buttonSelf.get())
      b->OnLongPress().AddListener(eng::Callback<>(&c, &ComalStateControl::ClearBlackFood));
    if (c.links.AddBlackFoodHook)
      c.links.AddBlackFoodHook(Delegate<>(&c, &ComalStateControl::ClearBlackFood));

    const int sideGoal = c.SecondGoal();
    GlobalData* gd = GlobalData::Ins();
    GlobalSaveData* save = gd ? gd->saveData : nullptr;
    const bool blackFoodShown = save && save->Guidance_BlackFood();
    const bool sideTipShown = save && save->Guidance_SideGoal_BlackFood();
    // A missing save counts as guidance not yet shown. This branch and the side-goal branches
    // below exclude each other: side goal 3 never gets here, and side goal 0 at level 12002 starts
    // nothing at all.
    if (!blackFoodShown && sideGoal != kSideGoalBlackFood && GlobalData::CurrentLevel <= 12001) {
      if (c.links.StartSpecificGuidance) c.links.StartSpecificGuidance(c.Position(), kGuidanceBlackFood);
    }
    if (sideGoal == kSideGoalBlackFood && !sideTipShown) {
      if (c.links.StartSpecificGuidanceSec) {
        // The finish action runs later, when the save may be gone, so it holds a checked
        // reference. The flag is set only there, so a tip that never finishes can be shown again.
        eng::Ref<GlobalSaveData> saveRef(save);
        c.links.StartSpecificGuidanceSec(kGuidanceSecBlackFood, [saveRef] {
          LevelFailDialog::Show(false);
          if (GlobalSaveData* s = saveRef.get()) s->SetGuidance_SideGoal_BlackFood(true);
        });
      }
    } else if (sideGoal == kSideGoalBlackFood) {
      if (c.links.ShowExtraChoice) c.links.ShowExtraChoice(kSideGoalBlackFood);
    }
  }
  // The burnt image is not hidden here; entering the empty state does that.
  void OnLeave(IFsm<Owner>* fsm, bool) override {
    Owner& c = *fsm->Owner();
    if (DoubleClickButton* b = c.buttonSelf.get())
      b->OnLongPress().RemoveListener(eng::Callback<>(&c, &ComalStateControl::ClearBlackFood));
    // Left in the hook, a later guidance would clear this griddle whatever it holds then.
    if (c.links.RemoveBlackFoodHook)
      c.links.RemoveBlackFoodHook(Delegate<>(&c, &ComalStateControl::ClearBlackFood));
  }

 private:
  friend class ComalStateControl;
  void Clear(IFsm<Owner>* fsm) {
    Owner& c = *fsm->Owner();
    if (FinishAnimCtrl* anim = c.links.finishAnimCtrl.get()) {
      eng::Ref<DoubleClickButton> button = c.buttonSelf;
      const eng::Element* source = c.cookingBlack ? &c.cookingBlack->element() : nullptr;
      // The copy has to start before the state changes, because the empty state hides the image it
      // is taken from.
      if (source)
        anim->DoCopyAnim(source, GlobalData::CurrentHall, [button] {
          if (DoubleClickButton* b = button.get()) b->onClick.RemoveAllListeners();
        });
    }
    // This side goal reacts when food is thrown away, whereas the burnt-food goal reacts as soon
    // as the food burns.
    if (c.SecondGoal() == kSideGoalRubbish && c.links.ShowExtraChoice)
      c.links.ShowExtraChoice(kSideGoalRubbish);
    ChangeState<ComalEmptyState>(fsm);
  }
};

// ---------------------------------------------------------------- controller

void ComalStateControl::OnInit() {
  Dunmar::Fsm::IFsmManager* manager = GameControl::FsmManager();
  // Returning here leaves an existing machine untouched.
  if (!manager) {
    eng::Log::Error(kTag, "griddle " + std::to_string(fsmId) + ": no state-machine manager yet");
    return;
  }
  // The new machine takes the same name, the station id, so the old one has to go first.
  DestroyMachine();
  _fsm = manager->CreateFsm<ComalStateControl>(
      std::to_string(fsmId), this,
      Dunmar::Fsm::MakeStates<ComalStateControl>(
          std::make_unique<ComalEmptyState>(), std::make_unique<ComalCookingState>(),
          std::make_unique<ComalCookFinishState>(), std::make_unique<ComalBlackState>()));
  // The timer may be on the object itself or somewhere below it. If neither has one, cooking
  // finishes at once and finished food never burns.
  if (eng::Element* obj = timerImgObj.get()) {
    timerImg = obj->GetComponent<TimerImg>();
    if (!timerImg) timerImg = obj->FindInSubtree<TimerImg>(true);
  }
  if (GlobalData::IsOpenQuickCook) {
    cookingTime = kQuickCookTime;
  } else if (GlobalData* gd = GlobalData::Ins()) {
    cookingTime = static_cast<float>(gd->GetCutItemCdTime(levelIndex, sellIndex));
  }
  // Starting comes last because the empty state already uses the timer and announces the griddle,
  // after which cooking may be requested.
  _fsm->Start<ComalEmptyState>();
}

void ComalStateControl::FireEvent(int eventId, const std::any& userdata) {
  // The last test also drops events for a machine that exists but has not been started.
  if (!_fsm || _fsm->IsDestroyed() || !_fsm->IsRunning()) return;
  _fsm->FireEvent(this, eventId, userdata);
}

void ComalStateControl::OnDestroyed() {
  DestroyMachine();
  Super::OnDestroyed();
}

void ComalStateControl::DestroyMachine() {
  if (!_fsm) return;
  // The member is emptied before the machine is destroyed, so calls arriving during the teardown
  // find none, while the local pointer keeps it alive until the end.
  std::shared_ptr<Fsm> fsm = std::move(_fsm);
  _fsm.reset();
  if (fsm->IsDestroyed()) return;
  if (Dunmar::Fsm::IFsmManager* manager = GameControl::FsmManager())
    manager->DestroyFsm<ComalStateControl>(fsm);
}

bool ComalStateControl::InState(const Dunmar::Fsm::FsmState<ComalStateControl>* state) const {
  return _fsm && !_fsm->IsDestroyed() && state && _fsm->CurrentState() == state;
}

int ComalStateControl::SecondGoal() const {
  // The fallback 0 matches neither side goal 2 nor 3, so without the link no side-goal dialog
  // opens.
  return links.SecondGoalType ? links.SecondGoalType() : 0;
}

eng::Vec3 ComalStateControl::Position() const {
  return transform().position();
}

void ComalStateControl::OnTap() {
  GlobalData* gd = GlobalData::Ins();
  // When the food has nowhere to go the tap is dropped: the griddle stays finished and a running
  // burn timer goes on.
  if (gd && gd->CanSwitch(GlobalData::CurrentHall, fsmGroupId)) FireEvent(FsmEventID::ComalToEmptyState);
}

void ComalStateControl::ClearBlackFood() {
  if (!_fsm || _fsm->IsDestroyed()) return;
  auto* black = _fsm->GetState<ComalBlackState>();
  // The hook can be run at a time of the tutorial's choosing, so a griddle that is not burnt has
  // to ignore it.
  if (!InState(black)) return;
  black->Clear(_fsm.get());
}

}  // namespace game
