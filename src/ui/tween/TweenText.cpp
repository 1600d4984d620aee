/*
 * Blends two numbers, keeps the result for value(), and writes it to the label as rounded text.
 */
#include "ui/tween/TweenText.h"

#include <charconv>
#include <cmath>

#include "engine/Log.h"
#include "engine/ReflectionJson.h"

ENG_REGISTER(game::TweenText, "TweenText") {
  t.Field("from", &game::TweenText::from);
  t.Field("to", &game::TweenText::to);
  t.Field("digits", &game::TweenText::digits);
}

namespace game {

std::string TweenText::Format(double v, int digits) {
  // Rounding happens on the scaled number: 3.14159 with 2 digits becomes 314.159, then 314, then
  // 3.14. The exponent is clamped here too because Format can be called directly.
  const double scale = std::pow(10.0, digits < 0 ? 0 : (digits > 15 ? 15 : digits));
  double r = std::nearbyint(v * scale) / scale;
  if (!std::isfinite(r)) r = v;  // too large to scale: shown as it is
  if (r == 0) r = 0;             // no "-0"
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, r);
  return std::string(buf, res.ptr);
}

void TweenText::OnUpdate(float factor, bool) {
  // Stored before the label is looked up, so value() advances even without a label.
  mValue = from + (to - from) * factor;
  auto* label = element().GetComponent<eng::ui::Text>();
  if (!label) {
    eng::Log::Error("TweenText", "Text null");
    return;
  }
  if (digits < 0 || digits > 15) {
    eng::Log::Error("TweenText",
                    "digits " + std::to_string(digits) + " outside 0 to 15 on " + element().Path());
    // The corrected count is stored back, so a bad setting is logged once and not at every update.
    digits = digits < 0 ? 0 : 15;
  }
  label->text = Format(static_cast<double>(mValue), digits);
}

TweenText* TweenText::Begin(eng::ui::Text& label, float duration, float delay, float from, float to) {
  auto* comp = Prepare<TweenText>(label.element(), duration);
  comp->from = from;
  comp->to = to;
  comp->delay = delay;
  comp->EndIfInstant();
  return comp;
}

}  // namespace game
