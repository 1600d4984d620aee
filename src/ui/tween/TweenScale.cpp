/*
 * Blends two scales per axis and writes the result as the element's local scale.
 */
#include "ui/tween/TweenScale.h"

#include "engine/ReflectionJson.h"

ENG_REGISTER(game::TweenScale, "TweenScale") {
  t.Field("from", &game::TweenScale::from);
  t.Field("to", &game::TweenScale::to);
  t.Field("updateTable", &game::TweenScale::updateTable);
}

namespace game {

void TweenScale::OnUpdate(float factor, bool) {
  // From 1 to 2, a factor of 1.1 gives -0.1 + 2.2 = 2.1.
  set_value(from * (1.f - factor) + to * factor);
}

TweenScale* TweenScale::Begin(eng::Element& element, float duration, const eng::Vec3& scale) {
  auto* comp = Prepare<TweenScale>(element, duration);
  comp->from = comp->value();
  comp->to = scale;
  comp->EndIfInstant();
  return comp;
}

}  // namespace game
