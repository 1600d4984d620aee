#pragma once
// A tray of restaurants 2 to 4: takes finished food from a griddle of its cooking line (group 1 or 2),
// optionally on a pre-dish laid first, takes up to two toppings in either order, and offers the dish
// to the orders on a tap or throws it away on a long press. One state machine per tray, named by its
// station id; the states tell the board their queue membership over the message bus (group id,
// station id), which it hears a frame later.
#include <any>
#include <functional>
#include <memory>
#include <vector>

#include "core/fsm/FsmState.h"
#include "core/fsm/IFsm.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "gameplay/stations/FsmEventID.h"
#include "ui/button/DoubleClickButton.h"

namespace game {

class FinishAnimCtrl;

class TrayStateControl : public eng::Behaviour {
 public:
  ENG_OBJECT(TrayStateControl, eng::Behaviour)
  using FsmEventID = game::FsmEventID;

  static constexpr int kSideGoalRubbish = 2;

  // The level scene's neighbours, joined by the scene root; an unset link does nothing.
  struct Links {
    std::function<int()> SecondGoalType;  // the HUD's side goal; 0 (none) when unset
    eng::Ref<FinishAnimCtrl> finishAnimCtrl;
    // The delivery rule (OrdersGenerator::SearchCutDishesIndex): dish id, start of the flight, station
    // id, sell value. On success the board hears FindFoodSucceed(fsmId) and empties this tray.
    std::function<void(int foodId, const eng::Vec3& position, int fsmId, int sellValue)> SearchCutDishesIndex;
    std::function<void(int secondGoalType)> ShowExtraChoice;  // the extra-chance dialog
  } links;

  // From the scene.
  eng::Ref<eng::ui::Image> originalImg, stageOneImg, stageTwoImg, stageThreeImg;
  eng::Ref<eng::ui::Image> stagePreImg;  // only on lines with a pre-dish
  eng::Ref<DoubleClickButton> buttonSelf;
  int fsmId = 0;
  int fsmGroupId = 1;
  // Whether an empty tray offers itself for finished food; a line with a pre-dish takes food only on
  // trays that hold one.
  bool EmptyAddIndex = true;
  std::shared_ptr<Dunmar::Fsm::IFsm<TrayStateControl>> _fsm;
  int cutStateId = -1;  // the food id; -1 while nothing edible is on the tray
  int cutStateTotalPrice = 0;
  bool isEnterOneStage = false, isEnterTwoStage = false;  // which toppings were added
  // Kept with the scene data; the tray reads none of them.
  std::vector<int> cutHallItemLevelArr;
  int hallItemLevelPrice = 0;
  int cutStateFormItemIndex = 0;
  // Set by a throw, cleared when the tray takes the next food: the tap the button sends when the long
  // press is released must not serve anything.
  bool IsTriggerLongPress = false;

  // Called by the board once the tray is active: builds the machine, starts it in Empty and joins the
  // button. A second call starts over with a fresh machine.
  void OnInit();
  // Called by the board when it closes: destroys the machine.
  void OnDes();
  // Ignored when the current state did not subscribe the event, or before OnInit.
  void FireEvent(int eventId, const std::any& userdata = {});
  void FireEvent(FsmEventID eventId, const std::any& userdata = {}) { FireEvent(ToInt(eventId), userdata); }

  // The food id of a stage (0 plain, 1 first topping, 2 second, 3 both) for this tray's line.
  int FoodIdOfStage(int stage) const;

  // Button handlers.
  void OnSingleClick();
  void OnlongPressClick();

  class TrayStateBase : public Dunmar::Fsm::FsmState<TrayStateControl> {};
  class TrayEmptyState;
  class TrayOriginalState;
  class TrayStageOneState;
  class TrayStageTwoState;
  class TrayStageThreeState;
  class TrayPreStageState;

 protected:
  void OnDestroyed() override;

 private:
  void JoinListeners();
  void LeaveListeners();
  bool HasFood() const { return cutStateId >= 0; }
  eng::Vec3 Position() const;
  void OnDoubleClickNothing() {}

  bool joined_ = false;
};

}  // namespace game
