#pragma once
// A curve through keys (time, value, in-tangent, out-tangent), evaluated by cubic Hermite interpolation
// between neighbouring keys. Before the first key it holds the first key's value, after the last key
// the last key's value. Templates write it as [[time, value, inTangent, outTangent], ...].
#include <optional>
#include <vector>

#include "engine/Reflection.h"

namespace eng {

struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;
  float outTangent = 0;
  friend bool operator==(const Keyframe&, const Keyframe&) = default;
};

class KeyframeCurve {
 public:
  KeyframeCurve() = default;
  explicit KeyframeCurve(std::vector<Keyframe> keys) { set_keys(std::move(keys)); }

  // (0, 0) to (1, 1) with tangents 1: maps every t in 0..1 onto itself.
  static KeyframeCurve Identity01();

  const std::vector<Keyframe>& keys() const { return keys_; }
  // Sorted by time; keys with the same time keep their order.
  void set_keys(std::vector<Keyframe> keys);
  void AddKey(const Keyframe& k);
  size_t length() const { return keys_.size(); }

  // 0 without keys.
  float Evaluate(float t) const;

  friend bool operator==(const KeyframeCurve&, const KeyframeCurve&) = default;

 private:
  std::vector<Keyframe> keys_;
};

template <>
struct FieldCodec<KeyframeCurve> {
  static Json ToJson(const KeyframeCurve& c, JsonWriteContext&);
  static void FromJson(const Json& j, KeyframeCurve& c, JsonReadContext&);
};

// A curve that may be absent: null in templates.
template <>
struct FieldCodec<std::optional<KeyframeCurve>> {
  static Json ToJson(const std::optional<KeyframeCurve>& c, JsonWriteContext& ctx);
  static void FromJson(const Json& j, std::optional<KeyframeCurve>& c, JsonReadContext& ctx);
};

}  // namespace eng
