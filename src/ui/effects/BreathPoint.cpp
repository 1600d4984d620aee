/*
 * Starts one endless scale tween on first run, its start and end values chosen by whether
 * pointIndex is odd.
 */
#include "ui/effects/BreathPoint.h"

#include "engine/ReflectionJson.h"
#include "engine/tween/Tweens.h"

namespace game {

ENG_REGISTER(BreathPoint, "BreathPoint") {
  t.Field("pointIndex", &BreathPoint::pointIndex).Field("rectTransform", &BreathPoint::rectTransform);
}

void BreathPoint::OnFirstRun() {
  eng::Transform& target = (rectTransform ? *rectTransform : element()).transform();
  // Testing != 0 also catches negative odd indices, as -3 % 2 is -1.
  const bool odd = pointIndex % 2 != 0;
  target.set_localScale(eng::Vec3(odd ? 1.f : kEvenStartScale));
  eng::Tweens::Scale(target, odd ? 0.f : 1.f, kBreathTime).SetLoops(-1, eng::LoopType::Yoyo);
}

}  // namespace game
