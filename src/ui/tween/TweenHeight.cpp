/*
 * Blends two whole heights through WholeUnits and writes the result to the element's rect, which
 * is looked up on first use and then kept.
 */
#include "ui/tween/TweenHeight.h"

#include "engine/ReflectionJson.h"
#include "ui/tween/WholeUnits.h"

ENG_REGISTER(game::TweenHeight, "TweenHeight") {
  t.Field("from", &game::TweenHeight::from);
  t.Field("to", &game::TweenHeight::to);
  t.Field("updateTable", &game::TweenHeight::updateTable);
}

namespace game {

eng::RectTransform* TweenHeight::Target() {
  if (!mRectTransform) mRectTransform = element().rectTransform();
  return mRectTransform;
}

int TweenHeight::value() {
  auto* rt = Target();
  return rt ? WholeUnits::Truncate(rt->sizeDelta.y) : 0;
}

void TweenHeight::set_value(int height) {
  // The width is written back unchanged, and an element without a rect is left alone.
  if (auto* rt = Target()) rt->sizeDelta = {rt->sizeDelta.x, static_cast<float>(height)};
}

void TweenHeight::OnUpdate(float factor, bool) {
  set_value(WholeUnits::Blend(from, to, factor));
}

TweenHeight* TweenHeight::Begin(eng::RectTransform& rect, float duration, int height) {
  auto* comp = Prepare<TweenHeight>(rect.element(), duration);
  // The start is the truncated height, so a rect 99.9 high begins its tween at 99.
  comp->from = comp->value();
  comp->to = height;
  comp->EndIfInstant();
  return comp;
}

}  // namespace game
