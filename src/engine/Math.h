#pragma once
// Vector and matrix types of the engine, backed by glm.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace eng {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  friend bool operator==(const Color&, const Color&) = default;
};

// Euler angles in degrees, applied as Ry(y) * Rx(x) * Rz(z).
Quat QuatFromEuler(const Vec3& degrees);
// Inverse of QuatFromEuler; each angle in [0, 360).
Vec3 EulerFromQuat(const Quat& q);

}  // namespace eng
