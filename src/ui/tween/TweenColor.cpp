/*
 * Blends two colours channel by channel and writes the result to the targets that Cache collected
 * at the first read or write.
 */
#include "ui/tween/TweenColor.h"

#include "engine/ReflectionJson.h"

ENG_REGISTER(game::TweenColor, "TweenColor") {
  t.Field("from", &game::TweenColor::from);
  t.Field("to", &game::TweenColor::to);
}

namespace game {

void TweenColor::Cache() {
  // Set even when nothing is found, so the lookup runs once and components added later are not
  // picked up.
  mCached = true;
  mMaskableGraphic = element().GetComponent<eng::ui::MaskableGraphic>();
  if (auto* renderer = element().GetComponent<eng::Renderer>()) mMat = renderer->material();
  mLight = element().GetComponent<eng::Light>();
  // A renderer counts here even if it gave no material, so children are searched only when the
  // element has no graphic, renderer or light.
  const bool any = mMaskableGraphic || element().GetComponent<eng::Renderer>() || mLight;
  for (size_t i = 0; !any && !mMaskableGraphic && i < element().childCount(); ++i)
    mMaskableGraphic = element().GetChild(i)->FindInSubtree<eng::ui::MaskableGraphic>();
}

eng::Color TweenColor::value() {
  if (!mCached) Cache();
  if (auto* g = mMaskableGraphic.get()) return g->color;
  if (auto* l = mLight.get()) return l->color;
  if (auto* m = mMat.get()) return m->color;
  return {0, 0, 0, 1};
}

void TweenColor::set_value(const eng::Color& c) {
  if (!mCached) Cache();
  if (auto* g = mMaskableGraphic.get()) {
    g->color = c;
    g->MarkMeshDirty();
  }
  if (auto* m = mMat.get()) m->color = c;
  if (auto* l = mLight.get()) {
    l->color = c;
    // Alpha plays no part: 0.003 in each channel sums to 0.009 and switches the light off, while
    // 0.004 in each gives 0.012 and keeps it on.
    l->set_enabled((c.r + c.g) + c.b > 0.01f);
  }
}

void TweenColor::OnUpdate(float factor, bool) {
  const float f = Clamp01(factor);
  set_value({from.r + (to.r - from.r) * f, from.g + (to.g - from.g) * f, from.b + (to.b - from.b) * f,
             from.a + (to.a - from.a) * f});
}

TweenColor* TweenColor::Begin(eng::Element& element, float duration, const eng::Color& color) {
  auto* comp = Prepare<TweenColor>(element, duration);
  comp->from = comp->value();
  comp->to = color;
  comp->EndIfInstant();
  return comp;
}

}  // namespace game
