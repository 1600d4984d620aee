/*
 * Switches the three lobby badges on or off. Enabling the holder asks each module for its current
 * state and passes the answers through the same setters that other code can call.
 */
#include "data/meta/RedPointController.h"

#include "data/meta/ModAchievement.h"
#include "data/meta/ModDailyTask.h"
#include "data/meta/ModPig.h"
#include "data/meta/ModSign.h"
#include "engine/ReflectionJson.h"

namespace game {

ENG_REGISTER(RedPointController, "RedPointController") {
  t.Field("AchievementPoint", &RedPointController::AchievementPoint)
      .Field("SignPoint", &RedPointController::SignPoint)
      .Field("PigPioint", &RedPointController::PigPioint);
}

namespace {

// A badge that is not set in the scene, or is already gone, is skipped.
void Show(const eng::Ref<eng::Element>& node, bool show) {
  if (eng::Element* e = node.get()) e->SetActive(show);
}

}  // namespace

void RedPointController::SetAchievementPoint(bool show) {
  Show(AchievementPoint, show);
}
void RedPointController::SetSignPoint(bool show) {
  Show(SignPoint, show);
}
void RedPointController::SetPigPoint(bool show) {
  Show(PigPioint, show);
}

void RedPointController::OnEnabled() {
  // Either source is enough to light the shared badge. A module that does not exist yet counts as
  // having nothing to collect, so its badge stays off until it is set again.
  const bool achievements = (ModAchievement::Ins() && ModAchievement::Ins()->ShowRedPoint()) ||
                            (ModDailyTask::Ins() && ModDailyTask::Ins()->ShowRedPoint());
  SetAchievementPoint(achievements);
  SetSignPoint(ModSign::Ins() && ModSign::Ins()->CanSign());
  SetPigPoint(ModPig::Ins() && ModPig::Ins()->CanGet());
}

}  // namespace game
