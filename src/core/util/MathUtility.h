#pragma once
// Small interpolation helpers for per-frame movement.
#include "engine/Math.h"

namespace HollinUtility {

class MathUtility {
 public:
  // Per axis, from towards to (degrees) the shorter way round, by at most `step`.
  static eng::Vec3 MoveTowardsAngle(const eng::Vec3& from, const eng::Vec3& to, float step);

  // Adds this frame's scaled time to `timer` (kept by the caller) and returns the value at
  // timer / time, clamped to 0..1: called once a frame it moves at a uniform rate and arrives after
  // `time` seconds (at once when `time` is not above 0).
  static float UniformLerp(float& timer, float from, float to, float time);
  static eng::Vec3 UniformLerp(float& timer, const eng::Vec3& from, const eng::Vec3& to, float time);
  // Rotations interpolate the normalised quaternion.
  static eng::Quat UniformLerp(float& timer, const eng::Quat& from, const eng::Quat& to, float time);

  // The fraction reached by `timer` over `time`, clamped to 0..1.
  static float Progress(float timer, float time);
};

}  // namespace HollinUtility
