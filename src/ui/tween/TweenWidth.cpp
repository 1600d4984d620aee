/*
 * Animates the x of the rect transform's `sizeDelta` in whole units, rounding each blend to an int
 * before it is written.
 */
#include "ui/tween/TweenWidth.h"

#include "engine/ReflectionJson.h"
#include "ui/tween/WholeUnits.h"

ENG_REGISTER(game::TweenWidth, "TweenWidth") {
  t.Field("from", &game::TweenWidth::from);
  t.Field("to", &game::TweenWidth::to);
  t.Field("updateTable", &game::TweenWidth::updateTable);
}

namespace game {

eng::RectTransform* TweenWidth::Target() {
  if (!mRectTransform) mRectTransform = element().rectTransform();
  return mRectTransform;
}

int TweenWidth::value() {
  auto* rt = Target();
  // The fraction is dropped, not rounded: a width of 99.9 reads as 99.
  return rt ? WholeUnits::Truncate(rt->sizeDelta.x) : 0;
}

void TweenWidth::set_value(int width) {
  // The height is passed through, so another tween may drive it at the same time.
  if (auto* rt = Target()) rt->sizeDelta = {static_cast<float>(width), rt->sizeDelta.y};
}

void TweenWidth::OnUpdate(float factor, bool) {
  // From 100 to 105, factor 0.5 gives 102.5, which goes to the even 102.
  set_value(WholeUnits::Blend(from, to, factor));
}

TweenWidth* TweenWidth::Begin(eng::RectTransform& rect, float duration, int width) {
  auto* comp = Prepare<TweenWidth>(rect.element(), duration);
  comp->from = comp->value();
  comp->to = width;
  comp->EndIfInstant();
  return comp;
}

}  // namespace game
