#include "gameplay/level/GameOverCtrl.h"

#include <string>

#include "core/timer/Timer.h"
#include "engine/Element.h"
#include "engine/Log.h"
#include "screens/restaurant/ModWindowDialog.h"

namespace game {

ENG_REGISTER(GameOverCtrl, "GameOverCtrl") {
  t.Method("GameWin", &GameOverCtrl::GameWin);
}

namespace {

constexpr const char* kTag = "GameOverCtrl";

void CoverDialog(const char* path) {
  ModWindowDialog* mod = ModWindowDialog::Ins();
  if (!mod) {
    eng::Log::Error(kTag, std::string("no dialog module in this scene for ") + path);
    return;
  }
  mod->Cover({"UI/AlphaBG", path}, false);
}

}  // namespace

void GameOverCtrl::OnCreated() {
  ComboReward = 0;
}

void GameOverCtrl::OnDisabled() {
  // Deactivating the element stops the wait, so the next GameWin must be heard again.
  if (!element().activeInHierarchy()) pending_ = false;
}

void GameOverCtrl::GameWin() {
  // The last slot and a timed level's countdown can both end the level within the delay; one result
  // dialog only, or the level would be paid twice.
  if (pending_) {
    eng::Log::Info(kTag, "level end already pending");
    return;
  }
  const eng::RoutineId id = PaskTool::Timer::WaitToDo(eng::Ref<eng::Behaviour>(this), kResultDelay,
                                                      eng::Callback<>(this, &GameOverCtrl::ShowResult));
  pending_ = id != 0;
}

void GameOverCtrl::ShowResult() {
  pending_ = false;
  if (!links.IsMainGoalFinish) eng::Log::Warning(kTag, "no HUD joined: the main goal counts as missed");
  const bool reached = links.IsMainGoalFinish && links.IsMainGoalFinish();
  if (reached) {
    if (links.ShowLevelSucceedDialog)
      links.ShowLevelSucceedDialog();
    else
      CoverDialog("UI/Dialog/LevelSucceedDialog");
  } else {
    if (links.ShowCustomerLackDialog)
      links.ShowCustomerLackDialog();
    else
      CoverDialog("UI/Dialog/CustomerLackDialog");
  }
}

}  // namespace game
