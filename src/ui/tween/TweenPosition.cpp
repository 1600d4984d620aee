/*
 * Blends two points and writes the result in one of three spaces, chosen afresh at each read and
 * write from worldSpace and the outcome of CacheRect.
 */
#include "ui/tween/TweenPosition.h"

#include "engine/ReflectionJson.h"

ENG_REGISTER(game::TweenPosition, "TweenPosition") {
  t.Field("from", &game::TweenPosition::from);
  t.Field("to", &game::TweenPosition::to);
  t.Field("worldSpace", &game::TweenPosition::worldSpace);
}

namespace game {

void TweenPosition::CacheRect() {
  // Either outcome is final: a found rect is kept, and once notKanvi is set no rect is looked for
  // again.
  if (notKanvi || mRectTransform) return;
  mRectTransform = element().rectTransform();
  if (!mRectTransform) notKanvi = true;
}

eng::Vec3 TweenPosition::value() {
  if (worldSpace) return transform().position();
  CacheRect();
  if (notKanvi) return transform().localPosition();
  return {mRectTransform->anchoredPosition.x, mRectTransform->anchoredPosition.y, 0};
}

void TweenPosition::set_value(const eng::Vec3& v) {
  if (worldSpace) {
    transform().set_position(v);
    return;
  }
  CacheRect();
  if (notKanvi)
    transform().set_localPosition(v);
  else
    mRectTransform->anchoredPosition = {v.x, v.y};
}

void TweenPosition::OnUpdate(float factor, bool) {
  // The factor is not clamped, so an overshooting ease passes the end: from 0 to 100, a factor of
  // 1.1 gives 110.
  set_value(from * (1.f - factor) + to * factor);
}

TweenPosition* TweenPosition::Begin(eng::Element& element, float duration, const eng::Vec3& pos,
                                    bool isWorldSpace) {
  auto* comp = Prepare<TweenPosition>(element, duration);
  comp->from = comp->value();
  comp->to = pos;
  comp->worldSpace = isWorldSpace;
  comp->EndIfInstant();
  return comp;
}

}  // namespace game
