/*
 * Runs the level's HUD. OnInit reads the current level's records, decides between a clock and a
 * customer count, picks the main goal and then broadcasts its type. After that the gameplay
 * reports arrivals, grants and goal progress, while the Countdown routine lowers gameTime once a
 * second and calls TimeUp at zero. TimeUp compares progress with the target to choose between the
 * level end and the out-of-time dialog. Clock and customer count share one text and one sign
 * panel.
 */
#include "screens/restaurant/TopBar.h"

#include <cmath>

#include "core/localization/LocalizedUtil.h"
#include "core/messaging/Messenger.h"
#include "core/timer/Timer.h"
#include "data/DataController.h"
#include "data/player/GlobalData.h"
#include "data/player/GlobalSaveData.h"
#include "engine/Log.h"
#include "engine/ReflectionJson.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/tween/Tweens.h"
#include "screens/restaurant/ModWindowDialog.h"

namespace game {

ENG_REGISTER(TopBar, "TopBar") {
  t.Field("levelNature", &TopBar::levelNature)
      .Field("personIcon", &TopBar::personIcon)
      .Field("timerIcon", &TopBar::timerIcon)
      .Field("TimeOrPerson", &TopBar::TimeOrPerson)
      .Field("mainGoalsTran", &TopBar::mainGoalsTran)
      .Field("CutMainGoalNumText", &TopBar::CutMainGoalNumText)
      .Field("CutMainGoalProgress", &TopBar::CutMainGoalProgress)
      .Field("mainGoalFillBar", &TopBar::mainGoalFillBar)
      .Field("SecondGoalsTran", &TopBar::SecondGoalsTran)
      .Field("mainGoalPos", &TopBar::mainGoalPos)
      .Method("OnInit", &TopBar::OnInit)
      .Method("SetCutLeftPersonNum", &TopBar::SetCutLeftPersonNum)
      .Method("OnAddCustomerNum", &TopBar::OnAddCustomerNum)
      .Method("OnAdd10Seconds", &TopBar::OnAdd10Seconds)
      .Method("SetMainGoalCoinType", &TopBar::SetMainGoalCoinType)
      .Method("SetMainGoalDishType", &TopBar::SetMainGoalDishType)
      .Method("SetMainGoalPraiseType", &TopBar::SetMainGoalPraiseType)
      .Method("RevertToBeSign", &TopBar::RevertToBeSign);
}

namespace {

constexpr const char* kTag = "TopBar";

// Shows exactly one child of a group; false when there is no such child.
bool ShowOnlyChild(eng::Element* group, int index) {
  // An index that matches no child, such as the -1 of a level without a goal, hides the whole
  // group and yields false.
  if (!group) return false;
  bool found = false;
  for (size_t i = 0; i < group->childCount(); ++i) {
    const bool on = static_cast<int>(i) == index;
    group->GetChild(i)->SetActive(on);
    found = found || on;
  }
  return found;
}

void SetText(const eng::Ref<eng::ui::Text>& text, const std::string& value) {
  if (eng::ui::Text* t = text.get()) t->text = value;
}

}  // namespace

void TopBar::OnInit() {
  TopLeftInit();
  TopRightInit();
  // Has to follow TopRightInit, which resets cutMainGoalType and then sets it for this level.
  Messenger::Broadcast(MessageId::SendMainGoalType, cutMainGoalType);
}

void TopBar::TopLeftInit() {
  cutPersonNum = 0;
  gameTime = 0;
  DataController* data = DataController::Ins();
  // Without a row both values stay 0: both icons are hidden and the level counts as untimed.
  const RandomLevel* level = data ? data->randomLevelMap.find(GlobalData::CurrentLevel) : nullptr;
  if (level) {
    cutPersonNum = level->personNum;
    gameTime = level->levelTime;
  } else {
    eng::Log::Error(kTag, "no order sheet row for level " + std::to_string(GlobalData::CurrentLevel) +
                              "; the HUD counts no time and no customers");
  }

  if (eng::Element* icon = personIcon.get()) icon->SetActive(cutPersonNum > 0);
  if (eng::Element* icon = timerIcon.get()) icon->SetActive(gameTime > 0);
  isTimeLevel = gameTime > 0;
  ShowLevelNature();
  if (isTimeLevel) StartCountdown();

  GlobalData* gd = GlobalData::Ins();
  GlobalSaveData* flags = gd ? gd->saveData : nullptr;
  // The flag is set only by the tutorial's finish callback; until that has run, the tip is
  // scheduled at each start of this level.
  if (GlobalData::CurrentLevel == kTimeModeTipLevel && flags && !flags->IsFinishTimeMode())
    PaskTool::Timer::WaitToDo(eng::Ref<eng::Behaviour>(this), kTimeModeTipDelay,
                              eng::Callback<>([this] { ShowTimeModeTip(); }));
}

void TopBar::ShowTimeModeTip() {
  if (!links.DoGoodModeTu) {
    eng::Log::Warning(kTag, "no tutorial joined; the timed-level tip waits for a later level");
    return;
  }
  const eng::Vec3 pos = timerIcon ? timerIcon->transform().position() : transform().position();
  links.DoGoodModeTu(kTimeModeGuidance, pos, [] {
    GlobalData* gd = GlobalData::Ins();
    if (GlobalSaveData* flags = gd ? gd->saveData : nullptr) flags->SetIsFinishTimeMode(true);
  });
}

void TopBar::TopRightInit() {
  cutMainGoalType = 0;
  totalMainGoalNum = 0;
  cutMainGoalNum_ = 0;
  cutMainGoalNumAsCoin = 0;
  secondGoalType_ = 0;

  DataController* data = DataController::Ins();
  const LevelOutSide* outSide = data ? data->LevelOutSidesMap.find(GlobalData::CurrentLevel) : nullptr;
  if (!outSide) {
    eng::Log::Error(kTag, "no level record for level " + std::to_string(GlobalData::CurrentLevel) +
                              "; the level has no main goal and no side goal");
  }

  int goalIndex = -1;
  if (outSide) {
    // The first entry of at least 1 is the main goal, and its index is the goal type. With
    // firstGoal {0, 12, 0} the type is 1, so dishes count, and the target text reads "/12".
    for (size_t i = 0; i < outSide->firstGoal.size(); ++i) {
      if (outSide->firstGoal[i] >= 1) {
        goalIndex = static_cast<int>(i);
        break;
      }
    }
  }
  ShowOnlyChild(mainGoalsTran.get(), goalIndex);  // no icon for a level without a goal
  // With no goal found, type and target both stay 0: coin reports still count, and
  // IsMainGoalFinish is true from the start.
  if (goalIndex >= 0) {
    const int target = outSide->firstGoal[static_cast<size_t>(goalIndex)];
    SetText(CutMainGoalNumText, "/" + std::to_string(target));
    cutMainGoalType = goalIndex;
    totalMainGoalNum = static_cast<float>(target);
  }
  // A pooled or reloaded HUD must not keep the last level's progress.
  SetText(CutMainGoalProgress, "0");
  if (eng::ui::Image* bar = mainGoalFillBar.get()) bar->fillAmount = 0;

  if (outSide) secondGoalType_ = outSide->secondGoalType;
  if (!ShowOnlyChild(SecondGoalsTran.get(), secondGoalType_) && SecondGoalsTran)
    eng::Log::Warning(kTag, "no side-goal icon for side goal " + std::to_string(secondGoalType_));
}

void TopBar::ShowLevelNature() {
  SetText(levelNature, std::to_string(gameTime > 0 ? gameTime : cutPersonNum));
}

void TopBar::StartCountdown() {
  // One clock at a time, even if time is granted while one still runs.
  if (countdown_ != 0) StopRoutine(countdown_);
  countdown_ = 0;
  // The new routine waits a full second before its first tick, so a grant also restarts the second
  // in progress.
  countdown_ = StartRoutine(Countdown());
}

eng::Routine TopBar::Countdown() {
  while (true) {
    co_await eng::Seconds{1.f};
    --gameTime;
    ShowLevelNature();
    if (gameTime == kSignAtSeconds) SetToBeSign(LocalizedUtil::T("Time_Reach"));
    if (gameTime <= 0) {
      // Cleared before TimeUp, since the calls made there may grant seconds: StartCountdown would
      // otherwise stop this very routine, and clearing afterwards would lose the new routine's id.
      countdown_ = 0;
      TimeUp();
      co_return;
    }
  }
}

void TopBar::TimeUp() {
  // Reaching the target exactly is enough: with a target of 50, a count of 50 ends the level and
  // 49 opens the dialog.
  if (totalMainGoalNum > static_cast<float>(cutMainGoalNum_)) {
    if (links.ShowTimeLackDialog) {
      links.ShowTimeLackDialog();
      return;
    }
    eng::Time::set_timeScale(0);
    if (ModWindowDialog* mod = ModWindowDialog::Ins())
      mod->Cover({"UI/AlphaBG", "UI/Dialog/TimeLackDialog"}, false);
    else
      eng::Log::Error(kTag, "time is up but the level has no dialog module");
    return;
  }
  if (links.GameWin)
    links.GameWin();
  else
    eng::Log::Warning(kTag, "time is up with the goal met, but no level end is joined");
}

void TopBar::SetCutLeftPersonNum() {
  if (isTimeLevel) return;
  // Tested before the decrement, so the sign comes up as the count goes from 1 to 0. Further calls
  // at 0 change nothing.
  if (cutPersonNum == 1) SetToBeSign(LocalizedUtil::T("Close"));
  if (cutPersonNum > 0) {
    --cutPersonNum;
    ShowLevelNature();
  }
}

void TopBar::OnAddCustomerNum(int addNum) {
  RevertToBeSign();
  cutPersonNum = addNum;
  SetText(levelNature, std::to_string(cutPersonNum));
}

void TopBar::OnAdd10Seconds(int addTimeValue) {
  RevertToBeSign();
  // Added to what is left, whereas a customer grant replaces the count: 2 seconds left plus 10
  // gives 12. An untimed level becomes timed here, and arrivals are then no longer counted.
  gameTime += addTimeValue;
  isTimeLevel = gameTime > 0;
  ShowLevelNature();
  if (isTimeLevel) StartCountdown();
}

void TopBar::SetMainGoalCoinType(int value) {
  // Counted before the type check, because GameoverCoinNum pays from this total when the main goal
  // is not coins.
  cutMainGoalNumAsCoin += value;
  if (cutMainGoalType != 0) return;
  cutMainGoalNum_ += value;
  UpdateMainGoalShow();
}

void TopBar::SetMainGoalDishType(int value) {
  if (cutMainGoalType != 1) return;
  cutMainGoalNum_ += value;
  UpdateMainGoalShow();
}

void TopBar::SetMainGoalPraiseType(int value) {
  if (cutMainGoalType != 2) return;
  cutMainGoalNum_ += value;
  UpdateMainGoalShow();
}

void TopBar::UpdateMainGoalShow() {
  SetText(CutMainGoalProgress, std::to_string(cutMainGoalNum_));
  // The previous tween is killed first so that two never write fillAmount at once; the new one
  // starts from the fill reached so far. With 3 of 12 done it heads for 0.25.
  _tweener.Kill(false);
  eng::ui::Image* bar = mainGoalFillBar.get();
  if (!bar) return;
  // A level without a target is met from the start: a full bar rather than a division by zero.
  const float to =
      totalMainGoalNum > 0 ? static_cast<float>(cutMainGoalNum_) / totalMainGoalNum : 1.f;  // may pass 1
  eng::Ref<eng::ui::Image> barRef(bar);
  _tweener = eng::Tweens::Float(
      bar, [barRef] { return barRef ? barRef->fillAmount : 0.f; },
      [barRef](float v) {
        if (barRef) barRef->fillAmount = v;
      },
      to, kFillDuration);
}

eng::Vec3 TopBar::MainGoalPosition() const {
  return mainGoalPos ? mainGoalPos->transform().position() : transform().position();
}

void TopBar::SetToBeSign(const std::string& signContent) {
  eng::Element* panel = TimeOrPerson.get();
  if (!panel) return;
  if (eng::Element* first = panel->GetChild(0))
    if (auto* text = first->GetComponent<eng::ui::Text>()) text->text = signContent;
  // Shown already: only the text changes, so the panel never slides further than its own height.
  if (!signShown_) MoveSign(true);
}

void TopBar::RevertToBeSign() {
  // Not shown: nothing to take back, or the panel would climb out of place.
  if (signShown_) MoveSign(false);
}

void TopBar::MoveSign(bool down) {
  eng::Element* panel = TimeOrPerson.get();
  if (!panel) return;
  eng::Transform& tr = panel->transform();
  signTween_.Kill(false);
  if (!signRestKnown_) {
    // Recorded on the first move only, while the panel is still at rest. Reading it again in the
    // middle of a slide would shift the resting place.
    signRestY_ = tr.localPosition().y;
    signRestKnown_ = true;
  }
  const float height = panel->rectTransform() ? panel->rectTransform()->rect().height : 0.f;
  // Set when the slide starts, not when it ends, so RevertToBeSign can turn back a panel still on
  // its way down.
  signShown_ = down;
  // With a rest y of 100 and a height of 60, the sign goes down to 40 and returns to 100.
  signTween_ = eng::Tweens::MoveLocalAxis(tr, 1, down ? signRestY_ - height : signRestY_, kSignDuration)
                   .SetEase(eng::Ease::InBack);
}

void TopBar::OnDisabled() {
  // gameTime keeps its value when the clock stops here; OnAdd10Seconds or a new OnInit can start
  // it again.
  if (countdown_ != 0) StopRoutine(countdown_);
  countdown_ = 0;
}

}  // namespace game
