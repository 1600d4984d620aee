/*
 * Keeps keys in time order and interpolates between the two around a given time. Both set_keys and
 * AddKey uphold that order, and Evaluate's binary search depends on it. The codecs turn curves
 * into JSON arrays and back, loading through set_keys, so keys in a template may come in any
 * order.
 */
#include "engine/tween/KeyframeCurve.h"

#include <algorithm>
#include <cmath>

#include "engine/ReflectionJson.h"

namespace eng {

KeyframeCurve KeyframeCurve::Identity01() {
  // The outer tangents can be 0 because Evaluate reads only the left key's outTangent and the
  // right key's inTangent.
  return KeyframeCurve({{0.f, 0.f, 0.f, 1.f}, {1.f, 1.f, 1.f, 0.f}});
}

void KeyframeCurve::set_keys(std::vector<Keyframe> keys) {
  std::stable_sort(keys.begin(), keys.end(),
                   [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
  keys_ = std::move(keys);
}

void KeyframeCurve::AddKey(const Keyframe& k) {
  // upper_bound puts the new key after those with an equal time, the same order set_keys would
  // give.
  auto at = std::upper_bound(keys_.begin(), keys_.end(), k.time,
                             [](float t, const Keyframe& key) { return t < key.time; });
  keys_.insert(at, k);
}

float KeyframeCurve::Evaluate(float t) const {
  if (keys_.empty()) return 0.f;
  // NaN holds the first value rather than spreading through everything it touches.
  if (!(t > keys_.front().time)) return keys_.front().value;
  // With the test above, this leaves t strictly between the first and last key, so the search
  // finds a key that has one before it. Two keys at one time make a jump: just below it the first
  // one's value is approached, at it the second one's holds.
  if (t >= keys_.back().time) return keys_.back().value;
  auto next = std::upper_bound(keys_.begin(), keys_.end(), t,
                               [](float x, const Keyframe& key) { return x < key.time; });
  const Keyframe& b = *next;
  const Keyframe& a = *(next - 1);
  // In double and rounded once, so that straight curves give back t exactly.
  const double dt = static_cast<double>(b.time) - a.time;
  if (dt <= 0) return b.value;
  // Infinite tangents make a step, as stepped keys do.
  if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;
  const double s = (static_cast<double>(t) - a.time) / dt;
  const double s2 = s * s;
  const double s3 = s2 * s;
  // Hermite weights. Tangents are slopes per unit of time, hence the factor dt. From (0, 0) to (2,
  // 10) with flat tangents, t = 0.5 gives s = 0.25, h01 = 0.15625 and the value 1.5625.
  const double h00 = 2 * s3 - 3 * s2 + 1;
  const double h10 = s3 - 2 * s2 + s;
  const double h01 = -2 * s3 + 3 * s2;
  const double h11 = s3 - s2;
  const double v = h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
  return static_cast<float>(v);
}

Json FieldCodec<KeyframeCurve>::ToJson(const KeyframeCurve& c, JsonWriteContext&) {
  Json a = Json::array();
  for (const Keyframe& k : c.keys()) a.push_back(Json::array({k.time, k.value, k.inTangent, k.outTangent}));
  return a;
}

void FieldCodec<KeyframeCurve>::FromJson(const Json& j, KeyframeCurve& c, JsonReadContext&) {
  if (!j.is_array()) detail::ThrowFieldType("array of keys", j);
  // Keys are gathered here first, so a bad key further on leaves c as it was.
  std::vector<Keyframe> keys;
  keys.reserve(j.size());
  for (const Json& k : j) {
    // [time, value] alone gives flat tangents.
    if (!k.is_array() || (k.size() != 2 && k.size() != 4)) detail::ThrowFieldType("key [t, v, in, out]", k);
    for (const Json& n : k)
      if (!n.is_number()) detail::ThrowFieldType("key [t, v, in, out]", k);
    Keyframe key{k[0].get<float>(), k[1].get<float>(), 0.f, 0.f};
    if (k.size() == 4) {
      key.inTangent = k[2].get<float>();
      key.outTangent = k[3].get<float>();
    }
    keys.push_back(key);
  }
  c.set_keys(std::move(keys));
}

Json FieldCodec<std::optional<KeyframeCurve>>::ToJson(const std::optional<KeyframeCurve>& c,
                                                      JsonWriteContext& ctx) {
  return c ? FieldCodec<KeyframeCurve>::ToJson(*c, ctx) : Json(nullptr);
}

void FieldCodec<std::optional<KeyframeCurve>>::FromJson(const Json& j, std::optional<KeyframeCurve>& c,
                                                        JsonReadContext& ctx) {
  // Null means no curve; an empty array means a curve without keys, which evaluates to 0.
  if (j.is_null()) {
    c.reset();
    return;
  }
  KeyframeCurve curve;
  FieldCodec<KeyframeCurve>::FromJson(j, curve, ctx);
  c = std::move(curve);
}

}  // namespace eng
