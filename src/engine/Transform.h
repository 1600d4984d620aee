#pragma once
// Placement of an element relative to its parent; the hierarchy itself lives on Element.
#include <array>

#include "engine/Math.h"

namespace eng {

class Element;

class Transform {
 public:
  explicit Transform(Element& owner) : element_(owner) {}
  virtual ~Transform() = default;
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  Element& element() const { return element_; }
  Transform* parent() const;

  virtual Vec3 localPosition() const { return localPosition_; }
  virtual void set_localPosition(const Vec3& p) { localPosition_ = p; }
  const Quat& localRotation() const { return localRotation_; }
  void set_localRotation(const Quat& q) { localRotation_ = glm::normalize(q); }
  const Vec3& localScale() const { return localScale_; }
  void set_localScale(const Vec3& s) { localScale_ = s; }
  Vec3 localEulerAngles() const { return EulerFromQuat(localRotation_); }
  void set_localEulerAngles(const Vec3& e) { localRotation_ = QuatFromEuler(e); }

  Mat4 localMatrix() const;
  Mat4 localToWorld() const;
  Mat4 worldToLocal() const { return glm::inverse(localToWorld()); }

  Vec3 position() const;
  void set_position(const Vec3& world);
  Quat rotation() const;
  void set_rotation(const Quat& world);
  Vec3 eulerAngles() const { return EulerFromQuat(rotation()); }
  // World scale along the local axes (ignores skew, as non-uniform parents rarely rotate here).
  Vec3 lossyScale() const;

  Vec3 TransformPoint(const Vec3& local) const;
  Vec3 InverseTransformPoint(const Vec3& world) const;

  // Changes parent keeping the world placement; used by Element::SetParent.
  void KeepWorld(const Mat4& oldWorld, const Quat& oldRotation, const Vec3& oldScale);

 protected:
  friend class Element;
  Element& element_;
  bool rect_ = false;  // placed by anchors (only a RectTransform can be)
  Vec3 localPosition_{0, 0, 0};
  Quat localRotation_{1, 0, 0, 0};
  Vec3 localScale_{1, 1, 1};
};

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  float xMin() const { return x; }
  float yMin() const { return y; }
  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  Vec2 min() const { return {x, y}; }
  Vec2 size() const { return {width, height}; }
  friend bool operator==(const Rect&, const Rect&) = default;
};

// A transform placed by anchors inside the parent's rectangle.
class RectTransform : public Transform {
 public:
  using Transform::Transform;

  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 anchoredPosition{0, 0};
  Vec2 sizeDelta{100, 100};
  Vec2 pivot{0.5f, 0.5f};

  // The local position's x and y follow from the anchors; setting it solves for anchoredPosition.
  Vec3 localPosition() const override;
  void set_localPosition(const Vec3& p) override;

  Rect rect() const;
  Vec2 offsetMin() const { return anchoredPosition - sizeDelta * pivot; }
  Vec2 offsetMax() const { return anchoredPosition + sizeDelta * (Vec2(1, 1) - pivot); }
  void set_offsetMin(const Vec2& v);
  void set_offsetMax(const Vec2& v);
  // Bottom-left, top-left, top-right, bottom-right in world space.
  std::array<Vec3, 4> GetWorldCorners() const;
  enum class Axis { Horizontal = 0, Vertical = 1 };
  void SetSizeWithCurrentAnchors(Axis axis, float size);

 private:
  // Parent rectangle in the parent's local space (zero when the parent has no rect).
  Rect ParentRect() const;
  Vec2 AnchorReference() const;  // the point anchoredPosition is measured from, in parent space
};

}  // namespace eng

#include "engine/Reflection.h"

namespace eng {
template <>
struct FieldCodec<Rect> {
  static Json ToJson(const Rect& r, JsonWriteContext&);
  static void FromJson(const Json& j, Rect& r, JsonReadContext&);
};
}  // namespace eng
