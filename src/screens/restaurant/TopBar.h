#pragma once
// The level's HUD on the order canvas: the clock of a timed level or the customers still to come, the
// main goal with its fill bar, the side goal, and the sign panel that slides in with short notices.
// It collects the main-goal progress the gameplay reports and ends a timed level when time runs out.
//
// The neighbours that are not part of the HUD (the level end, the out-of-time dialog, the tutorial) are
// joined through `links` by the level scene's root.
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Element.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Reflection.h"
#include "engine/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

class TopBar : public eng::Behaviour {
 public:
  ENG_OBJECT(TopBar, eng::Behaviour)

  using Action = std::function<void()>;

  static constexpr int kTimeModeTipLevel = 10901;
  static constexpr int kTimeModeGuidance = 6;  // GuidanceType::TimeMode
  static constexpr float kTimeModeTipDelay = 5.f;
  static constexpr int kSignAtSeconds = 3;
  static constexpr float kFillDuration = 0.3f;
  static constexpr float kSignDuration = 0.2f;

  // ---- scene data ----
  eng::Ref<eng::ui::Text> levelNature;  // remaining seconds, or remaining customers
  eng::Ref<eng::Element> personIcon, timerIcon;
  eng::Ref<eng::Element> TimeOrPerson;          // the sign panel; its first child holds the sign's text
  eng::Ref<eng::Element> mainGoalsTran;         // one child per main-goal type: coins, dishes, praise
  eng::Ref<eng::ui::Text> CutMainGoalNumText;   // "/target"
  eng::Ref<eng::ui::Text> CutMainGoalProgress;  // the progress count
  eng::Ref<eng::ui::Image> mainGoalFillBar;
  eng::Ref<eng::Element> SecondGoalsTran;  // one child per side-goal type, child 0 for none
  eng::Ref<eng::Element> mainGoalPos;      // where flying main-goal animations land

  // ---- the level's neighbours, joined by the scene root ----
  struct Links {
    // GameOverCtrl::GameWin. Unset, a timed level that runs out with its goal met is logged and stays.
    Action GameWin;
    // TimeLackDialog::Show. Unset, the game stops and the dialog's templates open on the level's
    // dialog module directly.
    Action ShowTimeLackDialog;
    // The tutorial (Tutorial), activated and run: Tutorial::DoGoodModeTu. Unset, the tip is skipped
    // and stays due for a later level start.
    std::function<void(int type, const eng::Vec3& pos, Action finish)> DoGoodModeTu;
  } links;

  // ---- state ----
  bool isTimeLevel = false;
  int gameTime = 0;      // remaining seconds
  int cutPersonNum = 0;  // customers still to come
  int cutMainGoalType = 0;
  float totalMainGoalNum = 0;
  int cutMainGoalNumAsCoin = 0;  // coins earned in the level, whatever the main goal

  // Called by the order canvas before the order generator starts: the clock or customer count, the
  // goals, then SendMainGoalType with the main-goal type on the message bus.
  void OnInit();

  // A customer has reached its order slot (not counted in a timed level).
  void SetCutLeftPersonNum();
  // Extra customers were granted: the count becomes addNum.
  void OnAddCustomerNum(int addNum);
  // Extra seconds were granted; the clock runs again.
  void OnAdd10Seconds(int addTimeValue);

  // Progress reports. Coins always count towards the level's coins and, in a coin-goal level, to the
  // goal; dishes and praise count only in a level of their goal.
  void SetMainGoalCoinType(int value);
  void SetMainGoalDishType(int value);
  void SetMainGoalPraiseType(int value);

  bool IsMainGoalFinish() const { return totalMainGoalNum <= static_cast<float>(CutMainGoalNum()); }
  int CutMainGoalNum() const { return cutMainGoalNum_; }
  // The coins the level pays.
  int GameoverCoinNum() const { return cutMainGoalType == 0 ? cutMainGoalNum_ : cutMainGoalNumAsCoin; }
  int SecondGoalType() const { return secondGoalType_; }
  eng::Vec3 MainGoalPosition() const;

  // The sign panel slides down showing the text, and back up.
  void SetToBeSign(const std::string& signContent);
  void RevertToBeSign();
  bool IsSignShown() const { return signShown_; }
  bool IsCountingDown() const { return countdown_ != 0; }

 protected:
  void OnDisabled() override;

 private:
  void TopLeftInit();
  void TopRightInit();
  void ShowLevelNature();
  void StartCountdown();
  eng::Routine Countdown();
  void TimeUp();
  void UpdateMainGoalShow();
  void ShowTimeModeTip();
  void MoveSign(bool down);

  int cutMainGoalNum_ = 0;
  int secondGoalType_ = 0;
  eng::RoutineId countdown_ = 0;
  eng::Tween _tweener;  // the running fill-bar tween
  eng::Tween signTween_;
  bool signShown_ = false;
  bool signRestKnown_ = false;
  float signRestY_ = 0;  // the panel's local y when the sign is hidden
};

}  // namespace game
