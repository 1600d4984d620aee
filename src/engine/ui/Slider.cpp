/*
 * Maps a number between two bounds to a position along the widget's rect and back. Pointer presses
 * and drags become a 0 to 1 fraction in SetFromPointer, which passes through set_normalizedValue
 * to Set, where the value is constrained, drawn and reported. UpdateVisuals writes the fraction
 * into the anchors of the fill and handle, and the late frame repeats it when the fraction differs
 * from the one last shown.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/ReflectionJson.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

namespace eng::ui {

// Writing the value property through reflection does not invoke onValueChanged, while the SetValue
// method does.
ENG_REGISTER(Slider, "Slider") {
  t.Field("minValue", &Slider::minValue)
      .Field("maxValue", &Slider::maxValue)
      .Field("wholeNumbers", &Slider::wholeNumbers)
      .Field("direction", &Slider::direction)
      .Field("fillRect", &Slider::fillRect)
      .Field("handleRect", &Slider::handleRect)
      .Field("onValueChanged", &Slider::onValueChanged)
      .Property("value", &Slider::value, &Slider::SetValueWithoutNotify)
      .Method("SetValue", &Slider::set_value);
}

namespace {
const struct SliderEnumNames {
  SliderEnumNames() {
    RegisterEnum<Slider::Direction>(
        {{"LeftToRight", 0}, {"RightToLeft", 1}, {"BottomToTop", 2}, {"TopToBottom", 3}});
  }
} g_enumNames;
}  // namespace

float Slider::Constrain(float v) const {
  // The bounds are sorted first because std::clamp needs its low bound not to exceed its high one.
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  if (wholeNumbers) v = std::round(v);
  return std::clamp(v, lo, hi);
}

void Slider::Set(float v, bool notify) {
  // Compared as constrained by the current bounds, not as stored: with 8 stored and the maximum
  // lowered to 5, setting 5 sends no event.
  const float before = value();
  value_ = Constrain(v);
  UpdateVisuals();
  if (notify && value_ != before) onValueChanged.Invoke(value_);
}

float Slider::normalizedValue() const {
  // Equal bounds would divide by zero below. Swapped bounds work: from 10 to 0, a value of 7 gives
  // -3 / -10 = 0.3.
  if (minValue == maxValue) return 0;
  return std::clamp((value() - minValue) / (maxValue - minValue), 0.f, 1.f);
}

void Slider::set_normalizedValue(float n) {
  set_value(minValue + (maxValue - minValue) * std::clamp(n, 0.f, 1.f));
}

void Slider::SetFromPointer(const PointerEvent& e) {
  if (e.button != 0 || !IsInteractable()) return;
  RectTransform* rt = element().rectTransform();
  if (!rt) return;
  const Canvas* canvas = Canvas::Of(element());
  Vec2 local;
  if (!ScreenToLocalInRect(*rt, e.position, canvas ? canvas->eventCamera() : nullptr, local)) return;
  const Rect r = rt->rect();
  const float size = axis() == 0 ? r.width : r.height;
  if (size <= 0) return;
  // Local coordinates need not start at the rect's edge, so that edge is subtracted: with x -50
  // and width 200, local 0 gives 0.25, or 0.75 when reversed.
  float n = axis() == 0 ? (local.x - r.x) / size : (local.y - r.y) / size;
  n = std::clamp(n, 0.f, 1.f);
  set_normalizedValue(reversed() ? 1 - n : n);
}

void Slider::OnPointerDown(PointerEvent& e) {
  Selectable::OnPointerDown(e);
  SetFromPointer(e);
}

void Slider::OnBeginDrag(PointerEvent&) {}

void Slider::OnDrag(PointerEvent& e) {
  SetFromPointer(e);
}

void Slider::OnEnabled() {
  Selectable::OnEnabled();
  UpdateVisuals();
}

// The bounds are plain fields, so the rects follow them here too.
void Slider::OnLateFrame() {
  Selectable::OnLateFrame();
  // shownNormalized_ starts at -1, outside the 0 to 1 range, so it cannot match before the first
  // update.
  if (normalizedValue() != shownNormalized_) UpdateVisuals();
}

void Slider::UpdateVisuals() {
  const float n = normalizedValue();
  shownNormalized_ = n;
  const int a = axis();
  if (Element* f = fillRect.get(); f && f->rectTransform()) {
    RectTransform& rt = *f->rectTransform();
    Vec2 lo{0, 0}, hi{1, 1};
    // At 0.3 the fill spans 0 to 0.3, or 0.7 to 1 when reversed; the other axis stays fully
    // stretched.
    if (reversed())
      lo[a] = 1 - n;
    else
      hi[a] = n;
    rt.anchorMin = lo;
    rt.anchorMax = hi;
  }
  if (Element* h = handleRect.get(); h && h->rectTransform()) {
    RectTransform& rt = *h->rectTransform();
    Vec2 lo{0, 0}, hi{1, 1};
    // Both anchors meet at one point on the slider's axis, so the handle moves without being
    // stretched along it.
    lo[a] = hi[a] = reversed() ? 1 - n : n;
    rt.anchorMin = lo;
    rt.anchorMax = hi;
  }
}

}  // namespace eng::ui
