/*
 * Computes world placement from local values by walking up the parent chain at each call, and
 * derives a rect's position and size from its parent's rect. The world setters convert into the
 * parent's space and then use the local setters. None of the results computed here are stored, so
 * a change in an ancestor shows at the next read, at a cost that grows with depth.
 */
#include "engine/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/Element.h"
#include "engine/ReflectionJson.h"

namespace eng {

Transform* Transform::parent() const {
  Element* p = element_.parent();
  return p ? &p->transform() : nullptr;
}

Mat4 Transform::localMatrix() const {
  // Scale acts first, then rotation, then translation: with scale 2 and position (5, 0, 0), the
  // unrotated point (1, 0, 0) lands at (7, 0, 0).
  Mat4 m = glm::translate(Mat4(1.f), localPosition());
  m *= glm::mat4_cast(localRotation_);
  m = glm::scale(m, localScale_);
  return m;
}

Mat4 Transform::localToWorld() const {
  Mat4 m = localMatrix();
  for (Transform* p = parent(); p; p = p->parent()) m = p->localMatrix() * m;
  return m;
}

Vec3 Transform::position() const {
  return Vec3(localToWorld()[3]);
}

void Transform::set_position(const Vec3& world) {
  Transform* p = parent();
  set_localPosition(p ? Vec3(p->worldToLocal() * Vec4(world, 1)) : world);
}

Quat Transform::rotation() const {
  Quat q = localRotation_;
  for (Transform* p = parent(); p; p = p->parent()) q = p->localRotation_ * q;
  return q;
}

void Transform::set_rotation(const Quat& world) {
  Transform* p = parent();
  set_localRotation(p ? glm::inverse(p->rotation()) * world : world);
}

// Multiplies the scales axis by axis and ignores rotations, so under a rotated, unevenly scaled
// parent it is only an approximation.
Vec3 Transform::lossyScale() const {
  Vec3 s = localScale_;
  for (Transform* p = parent(); p; p = p->parent()) s *= p->localScale_;
  return s;
}

Vec3 Transform::TransformPoint(const Vec3& local) const {
  return Vec3(localToWorld() * Vec4(local, 1));
}

Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
  return Vec3(worldToLocal() * Vec4(world, 1));
}

// Takes world values captured under the old parent and recomputes the local ones for the current
// parent.
void Transform::KeepWorld(const Mat4& oldWorld, const Quat& oldRotation, const Vec3& oldScale) {
  Transform* p = parent();
  Vec3 parentScale = p ? p->lossyScale() : Vec3(1);
  Vec3 s = oldScale;
  // A world scale of 2 under a parent scale of 4 gives 0.5. A parent axis scaled to zero cannot be
  // divided out, so the local scale becomes 0 there.
  for (int i = 0; i < 3; ++i) s[i] = parentScale[i] != 0 ? s[i] / parentScale[i] : 0;
  localScale_ = s;
  set_localRotation(p ? glm::inverse(p->rotation()) * oldRotation : oldRotation);
  Vec3 worldPos(oldWorld[3]);
  set_localPosition(p ? Vec3(p->worldToLocal() * Vec4(worldPos, 1)) : worldPos);
}

Rect RectTransform::ParentRect() const {
  Element* p = element_.parent();
  if (!p) return {};
  if (RectTransform* pr = p->rectTransform()) return pr->rect();
  return {};
}

Vec2 RectTransform::AnchorReference() const {
  Rect P = ParentRect();
  Vec2 aMin = P.min() + anchorMin * P.size();
  Vec2 aMax = P.min() + anchorMax * P.size();
  return aMin + (aMax - aMin) * pivot;
}

Vec3 RectTransform::localPosition() const {
  if (!rect_) return Transform::localPosition();
  Vec2 xy = AnchorReference() + anchoredPosition;
  return {xy.x, xy.y, localPosition_.z};
}

void RectTransform::set_localPosition(const Vec3& p) {
  if (!rect_) {
    Transform::set_localPosition(p);
    return;
  }
  anchoredPosition = Vec2(p.x, p.y) - AnchorReference();
  localPosition_.z = p.z;
}

// The rect is in local space with the pivot at the origin: width 100 and pivot 0.25 run from -25
// to 75.
Rect RectTransform::rect() const {
  Rect P = ParentRect();
  Vec2 size = (anchorMax - anchorMin) * P.size() + sizeDelta;
  return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

// Moves the minimum corner and keeps the maximum one. With width 100 and pivot 0.5, an offset of
// 10 gives width 90 and moves the position by 5, so the far edge stays at 50.
void RectTransform::set_offsetMin(const Vec2& v) {
  Vec2 offset = v - offsetMin();
  sizeDelta -= offset;
  anchoredPosition += offset * (Vec2(1, 1) - pivot);
}

// The mirror case: the position shifts by the pivot's share of the growth, which keeps the minimum
// corner still.
void RectTransform::set_offsetMax(const Vec2& v) {
  Vec2 offset = v - offsetMax();
  sizeDelta += offset;
  anchoredPosition += offset * pivot;
}

std::array<Vec3, 4> RectTransform::GetWorldCorners() const {
  Rect r = rect();
  Mat4 m = localToWorld();
  auto w = [&](float x, float y) { return Vec3(m * Vec4(x, y, 0, 1)); };
  return {w(r.xMin(), r.yMin()), w(r.xMin(), r.yMax()), w(r.xMax(), r.yMax()), w(r.xMax(), r.yMin())};
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  int i = static_cast<int>(axis);
  Rect P = ParentRect();
  float parentSize = i == 0 ? P.width : P.height;
  // The anchors already supply part of the size: in a parent 200 wide, anchors 0.25 and 0.75 span
  // 100, so a size of 150 needs a sizeDelta of 50.
  sizeDelta[i] = size - parentSize * (anchorMax[i] - anchorMin[i]);
}

Json FieldCodec<Rect>::ToJson(const Rect& r, JsonWriteContext&) {
  return Json::array({r.x, r.y, r.width, r.height});
}

void FieldCodec<Rect>::FromJson(const Json& j, Rect& r, JsonReadContext&) {
  Vec4 v;
  detail::VecFromJson(j, v, 4);
  // The order must match the array written by ToJson.
  r = {v[0], v[1], v[2], v[3]};
}

}  // namespace eng
