/*
 * Turns a start value, an end value and a progress into an eased value by handing the arithmetic
 * to the engine's tween functions. A type number goes through EasingFromType and the kCurves
 * table, while each named function has its curve fixed in its body and skips the table. No call
 * leaves state behind. The enum, kCurves and the registered names share one numbering, so a change
 * to one has to be made in all three.
 */
#include "ui/tween/EaseManager.h"

#include "engine/Reflection.h"
#include "engine/tween/Ease.h"

namespace game {

namespace {

using eng::Ease;

// The engine's curve for each type, in the types' order; punch has none and eases linearly.
constexpr Ease kCurves[] = {
    Ease::InQuad,     Ease::OutQuad,      Ease::InOutQuad,  Ease::InCubic, Ease::OutCubic,  Ease::InOutCubic,
    Ease::InQuart,    Ease::OutQuart,     Ease::InOutQuart, Ease::InQuint, Ease::OutQuint,  Ease::InOutQuint,
    Ease::InSine,     Ease::OutSine,      Ease::InOutSine,  Ease::InExpo,  Ease::OutExpo,   Ease::InOutExpo,
    Ease::InCirc,     Ease::OutCirc,      Ease::InOutCirc,  Ease::Linear,  Ease::Spring,    Ease::InBounce,
    Ease::OutBounce,  Ease::InOutBounce,  Ease::InBack,     Ease::OutBack, Ease::InOutBack, Ease::InElastic,
    Ease::OutElastic, Ease::InOutElastic, Ease::Linear,
};
// The enum's number is the index, so the table needs 33 entries, 0 to 32. This catches a missing
// or extra entry, but not two that are swapped.
static_assert(sizeof(kCurves) / sizeof(kCurves[0]) == static_cast<size_t>(EaseType::punch) + 1);

// Initialising this constant is what runs the registration; its value is not read, hence the
// attribute.
[[maybe_unused]] const bool g_names = [] {
  // The numbers are written out by hand, so a type inserted in the middle of the enum would shift
  // the later ones and leave these behind.
  eng::RegisterEnum<EaseType>({
      {"easeInQuad", 0},     {"easeOutQuad", 1},      {"easeInOutQuad", 2},   {"easeInCubic", 3},
      {"easeOutCubic", 4},   {"easeInOutCubic", 5},   {"easeInQuart", 6},     {"easeOutQuart", 7},
      {"easeInOutQuart", 8}, {"easeInQuint", 9},      {"easeOutQuint", 10},   {"easeInOutQuint", 11},
      {"easeInSine", 12},    {"easeOutSine", 13},     {"easeInOutSine", 14},  {"easeInExpo", 15},
      {"easeOutExpo", 16},   {"easeInOutExpo", 17},   {"easeInCirc", 18},     {"easeOutCirc", 19},
      {"easeInOutCirc", 20}, {"linear", 21},          {"spring", 22},         {"easeInBounce", 23},
      {"easeOutBounce", 24}, {"easeInOutBounce", 25}, {"easeInBack", 26},     {"easeOutBack", 27},
      {"easeInOutBack", 28}, {"easeInElastic", 29},   {"easeOutElastic", 30}, {"easeInOutElastic", 31},
      {"punch", 32},
  });
  return true;
}();

}  // namespace

// The signed number is tested before it is used as an index, because a stored type can hold any
// int32_t. So 22 picks Spring, 32 picks the table's closing Linear, and -1 or 33 gets Linear
// without touching the table.
float EaseManager::EasingFromType(float start, float end, float t, EaseType type) {
  const auto n = static_cast<int32_t>(type);
  const Ease curve = n >= 0 && n <= static_cast<int32_t>(EaseType::punch) ? kCurves[n] : Ease::Linear;
  return eng::EaseValue(curve, start, end, t);
}

// Each use defines one member, which the class must declare with this same signature.
#define FK_EASE(NAME, CURVE)                                     \
  float EaseManager::NAME(float start, float end, float value) { \
    return eng::EaseValue(Ease::CURVE, start, end, value);       \
  }
FK_EASE(easeInQuad, InQuad)
FK_EASE(easeOutQuad, OutQuad)
FK_EASE(easeInOutQuad, InOutQuad)
FK_EASE(easeInCubic, InCubic)
FK_EASE(easeOutCubic, OutCubic)
FK_EASE(easeInOutCubic, InOutCubic)
FK_EASE(easeInQuart, InQuart)
FK_EASE(easeOutQuart, OutQuart)
FK_EASE(easeInOutQuart, InOutQuart)
FK_EASE(easeInQuint, InQuint)
FK_EASE(easeOutQuint, OutQuint)
FK_EASE(easeInOutQuint, InOutQuint)
FK_EASE(easeInSine, InSine)
FK_EASE(easeOutSine, OutSine)
FK_EASE(easeInOutSine, InOutSine)
FK_EASE(easeInExpo, InExpo)
FK_EASE(easeOutExpo, OutExpo)
FK_EASE(easeInOutExpo, InOutExpo)
FK_EASE(easeInCirc, InCirc)
FK_EASE(easeOutCirc, OutCirc)
FK_EASE(easeInOutCirc, InOutCirc)
FK_EASE(linear, Linear)
FK_EASE(spring, Spring)
FK_EASE(easeInBounce, InBounce)
FK_EASE(easeOutBounce, OutBounce)
FK_EASE(easeInOutBounce, InOutBounce)
FK_EASE(easeInBack, InBack)
FK_EASE(easeOutBack, OutBack)
FK_EASE(easeInOutBack, InOutBack)
FK_EASE(easeInElastic, InElastic)
FK_EASE(easeOutElastic, OutElastic)
FK_EASE(easeInOutElastic, InOutElastic)
#undef FK_EASE

float EaseManager::clerp(float start, float end, float value) {
  // From 350 to 10 this covers 20 degrees through 360, not 340 degrees back.
  return eng::EaseAngle(start, end, value);
}

// Takes an amplitude instead of a start and an end, so it cannot be reached through
// EasingFromType.
float EaseManager::punch(float amplitude, float value) {
  return eng::EasePunch(amplitude, value);
}

}  // namespace game
