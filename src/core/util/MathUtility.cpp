/*
 * Steps angles and interpolates values by elapsed time. The UniformLerp overloads advance the
 * caller's timer before sampling it through Progress, so each movement needs its own timer, reset
 * before reuse.
 */
#include "core/util/MathUtility.h"

#include <algorithm>
#include <cmath>

#include "engine/World.h"

namespace HollinUtility {

namespace {

// The signed difference to - from, in (-180, 180].
float DeltaAngle(float from, float to) {
  // fmod keeps the sign of the difference, so one correction is enough: 350 to 10 gives -340, then
  // 20.
  float d = std::fmod(to - from, 360.f);
  if (d > 180.f) d -= 360.f;
  if (d <= -180.f) d += 360.f;
  return d;
}

float MoveTowardsAngle1(float from, float to, float step) {
  float d = DeltaAngle(from, to);
  // Landing by from + d avoids overshoot but does not wrap: 350 towards 10 ends at 370, the same
  // direction.
  if (std::fabs(d) <= step) return from + d;
  return from + std::copysign(step, d);
}

}  // namespace

eng::Vec3 MathUtility::MoveTowardsAngle(const eng::Vec3& from, const eng::Vec3& to, float step) {
  return {MoveTowardsAngle1(from.x, to.x, step), MoveTowardsAngle1(from.y, to.y, step),
          MoveTowardsAngle1(from.z, to.z, step)};
}

float MathUtility::Progress(float timer, float time) {
  // A zero or negative duration would divide by zero: it has simply arrived.
  if (!(time > 0)) return 1;
  return std::clamp(timer / time, 0.f, 1.f);
}

float MathUtility::UniformLerp(float& timer, float from, float to, float time) {
  timer += eng::Time::delta();
  float t = Progress(timer, time);
  return from + (to - from) * t;
}

eng::Vec3 MathUtility::UniformLerp(float& timer, const eng::Vec3& from, const eng::Vec3& to, float time) {
  timer += eng::Time::delta();
  float t = Progress(timer, time);
  return from + (to - from) * t;
}

eng::Quat MathUtility::UniformLerp(float& timer, const eng::Quat& from, const eng::Quat& to, float time) {
  timer += eng::Time::delta();
  float t = Progress(timer, time);
  eng::Quat a = glm::normalize(from), b = glm::normalize(to);
  // b and -b are the same rotation; a negative dot product means the blend would take the long
  // arc.
  if (glm::dot(a, b) < 0) b = -b;  // the shorter way round
  eng::Quat q(a.w + (b.w - a.w) * t, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t);
  // A component-wise blend leaves unit length, so it is scaled back before use as a rotation.
  return glm::normalize(q);
}

}  // namespace HollinUtility
