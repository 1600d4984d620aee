#include "data/meta/RedPointController.h"

namespace game {

ENG_REGISTER(RedPointController, "RedPointController") {
  t.Field("AchievementPoint", &RedPointController::AchievementPoint)
      .Field("SignPoint", &RedPointController::SignPoint)
      .Field("PigPioint", &RedPointController::PigPioint);
}

namespace {

void Show(const eng::Ref<eng::Element>& node, bool show) {
  if (eng::Element* e = node.get()) e->SetActive(show);
}

}  // namespace

void RedPointController::SetAchievementPoint(bool show) { Show(AchievementPoint, show); }
void RedPointController::SetSignPoint(bool show) { Show(SignPoint, show); }
void RedPointController::SetPigPoint(bool show) { Show(PigPioint, show); }

void RedPointController::OnEnabled() {
  // The modules' answers join here as they arrive.
}

}  // namespace game
