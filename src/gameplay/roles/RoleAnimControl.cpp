/*
 * Sends a lobby figure on an endless walk between its starting place and one marker. The first run
 * records the start and starts the routine, and each round then chains two tweens on the same
 * transform.
 */
#include "gameplay/roles/RoleAnimControl.h"

#include <string>

#include "engine/Log.h"
#include "engine/ReflectionJson.h"
#include "engine/tween/Tweens.h"
#include "gameplay/roles/RoleModel.h"

namespace game {

ENG_REGISTER(RoleAnimControl, "RoleAnimControl") {
  t.Field("endPosIndex", &RoleAnimControl::endPosIndex);
}

void RoleAnimControl::OnFirstRun() {
  start_ = transform().localPosition();
  // Without a marker at this moment the routine never starts, so LobbyScenePos has to be set
  // before the first run.
  const eng::Element* mark = LobbyScenePos ? LobbyScenePos(endPosIndex) : nullptr;
  if (!mark) {
    eng::Log::Warning("RoleAnimControl", "no lobby marker " + std::to_string(endPosIndex) + " to walk to");
    return;
  }
  if (RoleModel* anim = element().GetComponent<RoleModel>()) anim->Play(RoleModel::kWalk);
  StartRoutine(Stroll());
}

eng::Routine RoleAnimControl::Stroll() {
  for (;;) {
    // The marker is read again each time: the lobby's layout follows the screen.
    const eng::Element* mark = LobbyScenePos ? LobbyScenePos(endPosIndex) : nullptr;
    if (mark) {
      const eng::Transform* parent = transform().parent();
      const eng::Vec3 world = mark->transform().position();
      const eng::Vec3 end = parent ? parent->InverseTransformPoint(world) : world;
      // A round lasts 5 + 5 = 10 s and the next begins at 11 s; a late return leg must not compete
      // with the new walk.
      eng::Tweens::Kill(transform());
      eng::Tweens::MoveLocal(transform(), end, kLegTime).OnComplete([self = eng::Ref<RoleAnimControl>(this)] {
        if (self) eng::Tweens::MoveLocal(self->transform(), self->start_, kLegTime);
      });
    }
    co_await eng::Seconds{kPeriod};
  }
}

}  // namespace game
