#pragma once
// The griddle: cooks the main food under the green ring, holds the finished food until a tap moves it
// onto a free plate or tray, and burns it if it waits out the yellow ring. Burnt food is cleared into
// the bin with a long press. One state machine per griddle, named by its station id; the board queues
// the empty griddles from the AddComalIndex / RemoveComalIndex messages.
#include <any>
#include <functional>
#include <memory>

#include "core/base/Delegate.h"
#include "core/fsm/FsmState.h"
#include "core/fsm/IFsm.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "gameplay/stations/ComalStateType.h"
#include "gameplay/stations/FsmEventID.h"
#include "gameplay/stations/TimerImg.h"
#include "ui/button/DoubleClickButton.h"

namespace game {

class FinishAnimCtrl;

class ComalStateControl : public eng::Behaviour {
 public:
  ENG_OBJECT(ComalStateControl, eng::Behaviour)
  using FsmEventID = game::FsmEventID;

  // Side goals of a level (the HUD's SecondGoalType) and the one-off guidances the griddle starts.
  static constexpr int kSideGoalRubbish = 2;
  static constexpr int kSideGoalBlackFood = 3;
  static constexpr int kGuidanceBlackFood = 0;
  static constexpr int kGuidanceSecBlackFood = 2;
  static constexpr float kQuickCookTime = 0.5f;
  static constexpr const char* kCookSoundGroupOne = "Audio/kao1";
  static constexpr const char* kCookSoundOther = "Audio/kao2";

  // The level scene's neighbours, joined by the scene root; an unset link does nothing.
  struct Links {
    std::function<int()> SecondGoalType;  // the HUD's side goal; 0 (none) when unset
    eng::Ref<FinishAnimCtrl> finishAnimCtrl;
    // The tutorial, activated by the link: the press-and-hold guidance at a world position, and the
    // side-goal tip with its finish action.
    std::function<void(const eng::Vec3& position, int guidanceType)> StartSpecificGuidance;
    std::function<void(int guidanceType, std::function<void()> finish)> StartSpecificGuidanceSec;
    // The tutorial's black-food hook (run when its burnt-food guidance completes).
    std::function<void(const Delegate<>& handler)> AddBlackFoodHook;
    std::function<void(const Delegate<>& handler)> RemoveBlackFoodHook;
    std::function<void(int secondGoalType)> ShowExtraChoice;  // the extra-chance dialog
  } links;

  // From the scene.
  eng::Ref<eng::ui::Image> cooking, cookingFinish, cookingBlack;
  eng::Ref<DoubleClickButton> buttonSelf;
  float cookingTime = 5;  // replaced by the item table (or the quick-cook booster) at OnInit
  float cookFinishToBlackTime = 14;
  eng::Ref<TimerImg> timerImg;  // taken from timerImgObj at OnInit
  int fsmId = 0;
  int fsmGroupId = 1;
  int levelIndex = 0;  // entry of the hall's item levels
  int sellIndex = 0;   // column of that item's price-and-cooldown row
  std::shared_ptr<Dunmar::Fsm::IFsm<ComalStateControl>> _fsm;
  eng::Ref<eng::Element> timerImgObj;
  // The tutorial's simulated tap; holds the tap handler while food is finished.
  Delegate<> OnButtonClick;
  ComalStateType StateType = ComalStateType::empty;

  // Called by the board once the griddle is active: builds the machine and starts it in Empty. A second
  // call starts over with a fresh machine.
  void OnInit();
  // Ignored when the current state did not subscribe the event, or before OnInit.
  void FireEvent(int eventId, const std::any& userdata = {});
  void FireEvent(FsmEventID eventId, const std::any& userdata = {}) { FireEvent(ToInt(eventId), userdata); }

  class ComalStateBase : public Dunmar::Fsm::FsmState<ComalStateControl> {};
  class ComalEmptyState;
  class ComalCookingState;
  class ComalCookFinishState;
  class ComalBlackState;

 protected:
  void OnDestroyed() override;

 private:
  using Fsm = Dunmar::Fsm::IFsm<ComalStateControl>;

  void DestroyMachine();
  bool InState(const Dunmar::Fsm::FsmState<ComalStateControl>* state) const;
  int SecondGoal() const;
  eng::Vec3 Position() const;
  // The tap on finished food: only with a free plate or tray for this griddle's line.
  void OnTap();
  // The long press on burnt food, or the tutorial's hook.
  void ClearBlackFood();
};

}  // namespace game
