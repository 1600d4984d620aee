/*
 * Maps a time fraction to a point between two ends. EaseValue holds the curve formulas in one
 * switch and calls EaseBounce for the three bounce curves and Flash for a single flash.
 * EaseFactorOf fixes the ends at 0 and 1 and lets the caller choose the flash count. EaseAngle and
 * EasePunch stand apart from the switch. The functions keep no state; static initialization only
 * registers the curve names.
 */
#include "engine/tween/Ease.h"

#include <cmath>

#include "engine/Reflection.h"

namespace eng {

namespace {

// Single-precision library functions: within half an ulp or so, and what a frame of tweens can afford.
float Sin(float x) {
  return std::sin(x);
}
float Cos(float x) {
  return std::cos(x);
}
float Pow2(float x) {
  return std::exp2(x);
}
float Pow(float x, float y) {
  return std::pow(x, y);
}
float Sqrt(float x) {
  return std::sqrt(x);
}
float Clamp01(float v) {
  return v < 0.f ? 0.f : (v > 1.f ? 1.f : v);
}

constexpr float kHalfPi = 1.5707964f;
constexpr float kPi = 3.1415927f;
constexpr float kTwoPi = 6.2831855f;
// With 1.70158 OutBack peaks at about 1.1 near v = 0.58. kBack1 must stay kBack plus 1, or the
// curve misses its end; the InOut pair, 1.525 times larger, obeys the same rule.
constexpr float kBack = 1.70158f;
constexpr float kBack1 = 2.70158f;
constexpr float kBackInOut = 2.5949094f;
constexpr float kBackInOut1 = 3.5949094f;
constexpr float kElasticPeriod = 0.3f;
constexpr float kElasticShift = 0.075f;  // a quarter of the period

// Splits t into equal legs, even ones rising and odd ones falling. With 3 flashes, t = 0.5 gives s
// = 1.5, halfway down leg 1, so 0.5.
float Flash(float t, int flashes) {
  if (flashes < 1) flashes = 1;
  float c = Clamp01(t);
  float s = c * static_cast<float>(flashes);
  int leg = static_cast<int>(std::floor(s));
  // t = 1 lands on the count itself and is treated as the end of the last leg, where local is 1.
  if (leg >= flashes) leg = flashes - 1;
  float local = s - static_cast<float>(leg);
  float shaped = 0.5f * (1.f - Cos(kPi * local));  // each leg starts and stops softly
  return leg % 2 == 0 ? shaped : 1.f - shaped;
}

// The numbers are written by hand and must match the enumerator order in Ease.h; a curve inserted
// in the middle there shifts every later one here.
[[maybe_unused]] const bool g_easeNames = [] {
  RegisterEnum<Ease>(
      {{"Linear", 0},       {"InSine", 1},     {"OutSine", 2},     {"InOutSine", 3},   {"InQuad", 4},
       {"OutQuad", 5},      {"InOutQuad", 6},  {"InCubic", 7},     {"OutCubic", 8},    {"InOutCubic", 9},
       {"InQuart", 10},     {"OutQuart", 11},  {"InOutQuart", 12}, {"InQuint", 13},    {"OutQuint", 14},
       {"InOutQuint", 15},  {"InExpo", 16},    {"OutExpo", 17},    {"InOutExpo", 18},  {"InCirc", 19},
       {"OutCirc", 20},     {"InOutCirc", 21}, {"InElastic", 22},  {"OutElastic", 23}, {"InOutElastic", 24},
       {"InBack", 25},      {"OutBack", 26},   {"InOutBack", 27},  {"InBounce", 28},   {"OutBounce", 29},
       {"InOutBounce", 30}, {"Spring", 31},    {"Flash", 32}});
  return true;
}();

}  // namespace

float EaseBounce(float start, float end, float v) {
  const float d = end - start;
  float b;
  if (v < 0.36363637f) {
    b = 7.5625f * v * v;
  } else if (v < 0.72727275f) {
    float x = v - 0.54545456f;
    b = 7.5625f * x * x + 0.75f;
  } else if (static_cast<double>(v) < 2.5 / 2.75) {
    float x = v - 0.8181818f;
    b = 7.5625f * x * x + 0.9375f;
  } else {
    float x = v - 0.95454544f;
    b = 7.5625f * x * x + 0.984375f;
  }
  return d * b + start;
}

// Expects ends at most one turn apart. The result is not wrapped: from 350 to 10 it runs 350 + 20
// * value and ends at 370, and from 10 to 350 it ends at -10.
float EaseAngle(float start, float end, float value) {
  float d = end - start;
  if (d < -180.f) return start + (360.f - start + end) * value;
  if (d > 180.f) return start - (360.f - end + start) * value;
  return start + d * value;
}

// At value = 1 the wave still has a trace of its swing left, hence the exact test. The first peak,
// near 0.075, reaches about 0.59 of the amplitude.
float EasePunch(float amplitude, float value) {
  if (value == 0.f || value == 1.f) return 0.f;
  return amplitude * Pow2(-10.f * value) * Sin(value * kTwoPi / kElasticPeriod);
}

// For t in 0..1, w runs 0..2 and the InOut curves switch halves at w = 1; u and q are measured
// back from the end, so they reach 0 there. InOutCubic at 0.75 has q = -0.5 and covers 0.9375 of
// d.
float EaseValue(Ease ease, float start, float end, float t) {
  const float s = start;
  const float d = end - start;
  const float v = t;
  const float w = 2.f * v;
  const float u = v - 1.f;
  const float q = w - 2.f;
  const float h = d / 2.f;
  switch (ease) {
    case Ease::InQuad:
      return d * v * v + s;
    case Ease::OutQuad:
      // EaseFactor in Ease.h repeats these steps inline for ends 0 and 1; change both together or
      // their results drift apart.
      return s - d * v * (v - 2.f);
    case Ease::InOutQuad:
      if (w < 1.f) return h * w * w + s;
      return -h * ((w - 1.f) * (w - 3.f) - 1.f) + s;
    case Ease::InCubic:
      return d * v * v * v + s;
    case Ease::OutCubic:
      return d * (u * u * u + 1.f) + s;
    case Ease::InOutCubic:
      if (w < 1.f) return h * w * w * w + s;
      return h * (q * q * q + 2.f) + s;
    case Ease::InQuart:
      return d * v * v * v * v + s;
    case Ease::OutQuart:
      return s - d * (u * u * u * u - 1.f);
    case Ease::InOutQuart:
      if (w < 1.f) return h * w * w * w * w + s;
      return -h * (q * q * q * q - 2.f) + s;
    case Ease::InQuint:
      return d * v * v * v * v * v + s;
    case Ease::OutQuint:
      return d * (u * u * u * u * u + 1.f) + s;
    case Ease::InOutQuint:
      if (w < 1.f) return h * w * w * w * w * w + s;
      return h * (q * q * q * q * q + 2.f) + s;
    case Ease::InSine:
      return d - d * Cos(v * kHalfPi) + s;
    case Ease::OutSine:
      return d * Sin(v * kHalfPi) + s;
    case Ease::InOutSine:
      return -h * (Cos(v * kPi) - 1.f) + s;
    case Ease::InExpo:
      return d * Pow2(10.f * (v - 1.f)) + s;
    case Ease::OutExpo:
      return d * (1.f - Pow2(-10.f * v)) + s;
    case Ease::InOutExpo:
      if (w < 1.f) return h * Pow2(10.f * (w - 1.f)) + s;
      return h * (2.f - Pow2(-10.f * (w - 1.f))) + s;
    case Ease::InCirc:
      // Needs v no greater than 1: beyond it the root is taken of a negative number and gives NaN.
      return s - d * (Sqrt(1.f - v * v) - 1.f);
    case Ease::OutCirc:
      return d * Sqrt(1.f - u * u) + s;
    case Ease::InOutCirc:
      if (w < 1.f) return -h * (Sqrt(1.f - w * w) - 1.f) + s;
      return h * (Sqrt(1.f - q * q) + 1.f) + s;
    case Ease::Spring: {
      // Without the clamp k could go negative, and Pow of a negative base with exponent 2.2 is
      // NaN. At c = 1 both k terms vanish, so it lands on the end.
      float c = Clamp01(v);
      float k = 1.f - c;
      return d * (c + Sin(kPi * c * (0.2f + 2.5f * c * c * c)) * Pow(k, 2.2f)) * (1.f + 1.2f * k) + s;
    }
    case Ease::InBounce:
      return d - EaseBounce(0.f, d, 1.f - v) + s;
    case Ease::OutBounce:
      return EaseBounce(s, end, v);
    case Ease::InOutBounce:
      if (v < 0.5f) return (d - EaseBounce(0.f, d, 1.f - w)) * 0.5f + s;
      return EaseBounce(0.f, d, w - 1.f) * 0.5f + d * 0.5f + s;
    case Ease::InBack:
      return d * v * v * (kBack1 * v - kBack) + s;
    case Ease::OutBack:
      return d * (u * u * (kBack1 * u + kBack) + 1.f) + s;
    case Ease::InOutBack:
      if (w < 1.f) return h * w * w * (kBackInOut1 * w - kBackInOut) + s;
      return h * (q * q * (kBackInOut1 * q + kBackInOut) + 2.f) + s;
    case Ease::InElastic:
      // At v = 0 the wave has shrunk to 1/1024 of its size but is not gone, so the start is
      // returned outright.
      if (v == 0.f) return s;
      if (v == 1.f) return d + s;
      return s - d * Pow2(10.f * u) * Sin((u - kElasticShift) * kTwoPi / kElasticPeriod);
    case Ease::OutElastic:
      if (v == 0.f) return s;
      if (v == 1.f) return d + s;
      return d + d * Pow2(-10.f * v) * Sin((v - kElasticShift) * kTwoPi / kElasticPeriod) + s;
    case Ease::InOutElastic: {
      if (v == 0.f) return s;
      if (w == 2.f) return d + s;
      float a = w - 1.f;
      float g = (a - kElasticShift) * kTwoPi / kElasticPeriod;
      if (w < 1.f) return s - 0.5f * d * Pow2(10.f * a) * Sin(g);
      return d + 0.5f * d * Pow2(-10.f * a) * Sin(g) + s;
    }
    case Ease::Flash:
      return s + d * Flash(v, 1);
    case Ease::Linear:
    default:
      return s + d * Clamp01(v);
  }
}

float EaseFactorOf(Ease ease, float t, int flashes) {
  if (ease == Ease::Flash) return Flash(t, flashes);
  return EaseValue(ease, 0.f, 1.f, t);
}

}  // namespace eng
