/*
 * Each update blends the two alphas and writes the result into a graphic that Target looks up on
 * demand and keeps while the reference holds.
 */
#include "ui/tween/TweenAlpha.h"

#include "engine/ReflectionJson.h"

ENG_REGISTER(game::TweenAlpha, "TweenAlpha") {
  t.Field("from", &game::TweenAlpha::from);
  t.Field("to", &game::TweenAlpha::to);
  t.Field("AutoDisableByAlpha", &game::TweenAlpha::AutoDisableByAlpha);
}

namespace game {

eng::ui::MaskableGraphic* TweenAlpha::Target() {
  if (!mMaskableGraphic) {
    auto* g = element().GetComponent<eng::ui::MaskableGraphic>();
    // Children are tried in order, and only if the element has no graphic itself. A miss is not
    // remembered, so the next call searches again.
    for (size_t i = 0; !g && i < element().childCount(); ++i)
      g = element().GetChild(i)->FindInSubtree<eng::ui::MaskableGraphic>();
    mMaskableGraphic = g;
  }
  return mMaskableGraphic.get();
}

float TweenAlpha::value() {
  if (auto* g = Target()) mColor = g->color;
  return mColor.a;
}

void TweenAlpha::set_value(float alpha) {
  auto* g = Target();
  if (!g) return;
  // Re-read before each write so that a tint changed elsewhere during the fade survives.
  mColor = g->color;
  mColor.a = alpha;
  g->color = mColor;
  g->MarkMeshDirty();
  if (!AutoDisableByAlpha) return;
  if (alpha <= 0 && g->enabled())
    g->set_enabled(false);
  else if (alpha > 0 && !g->enabled())
    g->set_enabled(true);
}

void TweenAlpha::OnUpdate(float factor, bool) {
  // Clamping holds an overshooting ease between the two ends.
  set_value(from + (to - from) * Clamp01(factor));
}

TweenAlpha* TweenAlpha::Begin(eng::Element& element, float duration, float alpha) {
  auto* comp = Prepare<TweenAlpha>(element, duration);
  comp->from = comp->value();
  comp->to = alpha;
  comp->EndIfInstant();
  return comp;
}

}  // namespace game
