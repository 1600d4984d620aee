#include "engine/Math.h"

#include <cmath>

namespace eng {
namespace {

float Wrap360(float deg) {
  float r = std::fmod(deg, 360.f);
  if (r < 0) r += 360.f;
  // fmod of a value just below 0 can round up to exactly 360.
  if (r >= 360.f) r -= 360.f;
  return r;
}

}  // namespace

Quat QuatFromEuler(const Vec3& d) {
  const Vec3 r = glm::radians(d);
  Quat qy = glm::angleAxis(r.y, Vec3(0, 1, 0));
  Quat qx = glm::angleAxis(r.x, Vec3(1, 0, 0));
  Quat qz = glm::angleAxis(r.z, Vec3(0, 0, 1));
  return qy * qx * qz;
}

Vec3 EulerFromQuat(const Quat& qIn) {
  // Rotation matrix of Ry*Rx*Rz: m[2][1] (row 1, col 2 in glm's column-major) = -sin(x).
  const glm::mat3 m = glm::mat3_cast(glm::normalize(qIn));
  // glm is column-major: m[col][row].
  float sx = -m[2][1];
  // |cos(x)| from row 1 keeps x exact near +-90 degrees, where asin(sx) loses most of its digits.
  float cx = std::hypot(m[0][1], m[1][1]);
  float x = std::atan2(sx, cx);
  float y, z;
  // Near gimbal lock only y-z (or y+z) is known; this cut balances float noise against dropping z.
  if (cx > 5e-4f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Gimbal lock: fold the whole yaw/roll into y.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

}  // namespace eng
