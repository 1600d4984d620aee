#pragma once
// A muffin plate of restaurant 1: takes a finished muffin from a griddle, stacks the toppings the board's
// buttons send, and offers the dish to the orders on a tap or throws it into the bin on a long press.
// One state machine per plate, named by its station id; each state keeps the restaurant-1 board's queues
// in step by calling the board directly.
#include <any>
#include <functional>
#include <memory>
#include <vector>

#include "core/base/Delegate.h"
#include "core/fsm/FsmState.h"
#include "core/fsm/IFsm.h"
#include "engine/Component.h"
#include "engine/Element.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "gameplay/stations/FsmEventID.h"
#include "ui/button/DoubleClickButton.h"
#include "ui/tween/TweenAlpha.h"
#include "ui/tween/TweenScale.h"

namespace game {

class FinishAnimCtrl;

class MuffinStateControl : public eng::Behaviour {
 public:
  ENG_OBJECT(MuffinStateControl, eng::Behaviour)
  using FsmEventID = game::FsmEventID;

  // The HUD's side goal that makes a throw count, and the guidances the plate starts.
  static constexpr int kSideGoalRubbish = 2;
  static constexpr int kGuidanceFinishedFood = 1;
  static constexpr int kGuidanceSecRubbish = 4;
  static constexpr float kFlyTime = 0.5f;
  static constexpr float kFlyToEmptyDelay = 0.1f;

  // The level scene's neighbours, joined by the scene root; an unset link does nothing unless its
  // line says otherwise.
  struct Links {
    std::function<int()> SecondGoalType;  // the HUD's side goal; 0 (none) when unset
    eng::Ref<FinishAnimCtrl> finishAnimCtrl;
    // The delivery rule (OrdersGenerator::SearchCutDishesIndex): dish id, start of the flight, station
    // id, sell value. On success the board hears FindFoodSucceed(fsmId) and empties this plate.
    std::function<void(int foodId, const eng::Vec3& position, int fsmId, int sellValue)> SearchCutDishesIndex;
    // The tutorial, activated by the link: the press-and-hold guidance at a world position, and the
    // side-goal tip with its finish action.
    std::function<void(const eng::Vec3& position, int guidanceType)> StartSpecificGuidance;
    std::function<void(int guidanceType, std::function<void()> finish)> StartSpecificGuidanceSec;
    // The tutorial's finished-food hook (run with a food id when its finished-food guidance completes).
    std::function<void(const Delegate<int>& handler)> AddFinishedFoodHook;
    std::function<void(const Delegate<int>& handler)> RemoveFinishedFoodHook;
    std::function<void(int secondGoalType)> ShowExtraChoice;  // the extra-chance dialog
    // The level-failed dialog; unset, LevelFailDialog::Show opens it on the level's dialog module.
    std::function<void(bool finishSecondGoal)> ShowLevelFailDialog;
  } links;

  // From the scene.
  eng::Ref<eng::ui::Image> originalImg, mayonnaiseImg, mappleImg, strawberryJamImg, cheeseImg;
  eng::Ref<DoubleClickButton> buttonSelf;
  eng::Ref<eng::Element> content;  // the food; flies to an order from the mayonnaise state
  eng::Ref<TweenAlpha> twAlpha;
  eng::Ref<TweenScale> twScale;
  int fsmId = 0;
  std::shared_ptr<Dunmar::Fsm::IFsm<MuffinStateControl>> _fsm;
  int cutStateId = -1;  // the muffin's food id; -1 when the plate is empty
  int cutStateTotalPrice = 0;
  std::vector<int> cutHallItemLevelArr;  // the restaurant's item levels, taken at OnInit
  // Kept with the scene data; the plate reads neither.
  int hallItemLevelPrice = 0;
  int cutStateFormItemIndex = 0;
  Delegate<> OnButtonClick;
  // Set by a throw to the bin, cleared when the plate takes the next muffin: the tap the button sends
  // when the long press is released must not serve anything.
  bool IsTriggerLongPress = false;

  // Called by the board once the plate is active: builds the machine, starts it in Empty and joins the
  // button and the tutorial. A second call starts over with a fresh machine.
  void OnInit();
  // Ignored when the current state did not subscribe the event, or before OnInit.
  void FireEvent(int eventId, const std::any& userdata = {});
  void FireEvent(FsmEventID eventId, const std::any& userdata = {}) { FireEvent(ToInt(eventId), userdata); }

  // The price of a muffin with that food id from the restaurant-1 recipe table and this plate's item
  // levels; 0 (logged) for an unknown food id.
  int CalcStateSellValue(int foodId) const;

  // Button and tutorial handlers.
  void OnSingleClick();
  void OnLongPressAction();
  void OnTutorialLongPress(int foodState);

  class MuffinStateBase : public Dunmar::Fsm::FsmState<MuffinStateControl> {};
  class MuffinFoodState;  // the shared part of every state with food on the plate
  class MuffinEmptyState;
  class MuffinOriginalState;
  class MuffinWithMayonnaiseState;
  class MuffinWithMapleState;
  class MuffinWithMayonnaiseAndStrawberryState;
  class MuffinWithMapleAndCheeseState;

 protected:
  void OnDestroyed() override;

 private:
  using Fsm = Dunmar::Fsm::IFsm<MuffinStateControl>;

  void DestroyMachine();
  void JoinListeners();
  void LeaveListeners();
  bool IsEmpty() const;
  int SecondGoal() const;
  eng::Vec3 Position() const;
  // The bin flight of food `foodId`, then the plate empties.
  void ThrowAway(int foodId);
  void OnDoubleClickNothing() {}

  bool joined_ = false;
};

}  // namespace game
