/*
 * Blends between two alphas and writes the result to a canvas group that Target finds or creates,
 * so reading the value can also add a component.
 */
#include "ui/tween/TweenCanvasGroupAlpha.h"

#include "engine/ReflectionJson.h"

ENG_REGISTER(game::TweenCanvasGroupAlpha, "TweenCanvasGroupAlpha") {
  t.Field("from", &game::TweenCanvasGroupAlpha::from);
  t.Field("to", &game::TweenCanvasGroupAlpha::to);
}

namespace game {

eng::ui::CanvasGroup* TweenCanvasGroupAlpha::Target() {
  if (!mCanvasGroup) {
    auto* g = element().GetComponent<eng::ui::CanvasGroup>();
    for (size_t i = 0; !g && i < element().childCount(); ++i)
      g = element().GetChild(i)->FindInSubtree<eng::ui::CanvasGroup>();
    // Creating the group here is what lets value and set_value use the pointer without a null
    // test.
    if (!g) g = element().AddComponent<eng::ui::CanvasGroup>();
    mCanvasGroup = g;
  }
  return mCanvasGroup.get();
}

float TweenCanvasGroupAlpha::value() {
  return Target()->alpha;
}

void TweenCanvasGroupAlpha::set_value(float alpha) {
  Target()->alpha = alpha;
}

void TweenCanvasGroupAlpha::OnUpdate(float factor, bool) {
  set_value(from + (to - from) * Clamp01(factor));
}

TweenCanvasGroupAlpha* TweenCanvasGroupAlpha::Begin(eng::Element& element, float duration, float alpha) {
  auto* comp = Prepare<TweenCanvasGroupAlpha>(element, duration);
  // Starts from the alpha now in effect, so the fade does not jump; EndIfInstant follows once both
  // ends are set.
  comp->from = comp->value();
  comp->to = alpha;
  comp->EndIfInstant();
  return comp;
}

}  // namespace game
