#include "screens/common/DialogTween.h"

#include "engine/Transform.h"
#include "engine/tween/Tweens.h"

namespace game {

ENG_REGISTER(DialogTween, "DialogTween") {}

void DialogTween::OnUIShow(const KelmUI::UIArgs& args) {
  UIBehaviour::OnUIShow(args);
  // A pooled dialog closed mid-slide would otherwise take its half-way point as its place.
  slide_.Kill(true);
  eng::Transform& t = transform();
  eng::Vec3 p = t.localPosition();
  const float placedY = p.y;
  p.y = kStartY;
  t.set_localPosition(p);
  slide_ = eng::Tweens::MoveLocalAxis(t, 1, placedY, kDuration);
  slide_.SetUnscaled();
}

}  // namespace game
