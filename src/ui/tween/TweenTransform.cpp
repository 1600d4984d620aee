/*
 * Blends the element's world position, world rotation and local scale between two placements. The
 * end is read from its element at every update, so a moving target is followed; the start is too
 * when `from` is set.
 */
#include "ui/tween/TweenTransform.h"

#include "engine/ReflectionJson.h"

#include <glm/gtc/quaternion.hpp>

ENG_REGISTER(game::TweenTransform, "TweenTransform") {
  t.Field("from", &game::TweenTransform::from);
  t.Field("to", &game::TweenTransform::to);
  t.Field("parentWhenFinished", &game::TweenTransform::parentWhenFinished);
}

namespace game {

void TweenTransform::OnUpdate(float factor, bool isFinished) {
  eng::Element* target = to.get();
  if (!target) return;
  // The element's own placement is captured once, before the first write, because later reads
  // would return values this tween has already moved.
  if (!mTrans) {
    mTrans = &transform();
    mPos = mTrans->position();
    mRot = mTrans->rotation();
    mScale = mTrans->localScale();
  }
  eng::Element* start = from.get();
  const eng::Vec3 p0 = start ? start->transform().position() : mPos;
  const eng::Quat r0 = start ? start->transform().rotation() : mRot;
  const eng::Vec3 s0 = start ? start->transform().localScale() : mScale;
  const eng::Transform& end = target->transform();
  mTrans->set_position(p0 * (1.f - factor) + end.position() * factor);
  mTrans->set_localScale(s0 * (1.f - factor) + end.localScale() * factor);
  // Rotation uses the clamped factor, while position and scale above may overshoot.
  mTrans->set_rotation(glm::slerp(r0, end.rotation(), Clamp01(factor)));
  // The descendant test keeps the element from being parented under its own child, which would
  // make a loop in the tree.
  if (parentWhenFinished && isFinished && !target->IsChildOf(&element())) element().SetParent(target, true);
}

TweenTransform* TweenTransform::Begin(eng::Element& element, float duration, eng::Element* to) {
  return Begin(element, duration, nullptr, to);
}

TweenTransform* TweenTransform::Begin(eng::Element& element, float duration, eng::Element* from,
                                      eng::Element* to) {
  auto* comp = Prepare<TweenTransform>(element, duration);
  comp->from = from;
  comp->to = to;
  comp->EndIfInstant();
  return comp;
}

}  // namespace game
