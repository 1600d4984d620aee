#pragma once
// A viewport the player drags a larger content rect through, with coasting after release and an
// optional rubber band at the edges. Motion runs on unscaled time so lists still scroll while the
// game is paused by a time scale of 0.
#include "engine/Component.h"
#include "engine/Element.h"
#include "engine/ui/Events.h"
#include "engine/ui/UIEvent.h"

namespace eng::ui {

// Motion pieces shared by the scroll view and the grid adapter.
namespace scroll {
// Speeds below this (units per second) count as stopped.
inline constexpr float kStopSpeed = 1;
// How far content shows when pulled `over` units past an edge of a `viewSize` viewport: about half
// the pull at first, ever less after, never a whole viewport.
float Resist(float over, float viewSize);
// The pull that Resist turns into `shown`; lets a drag pick up content mid-bounce without a jump.
float Unresist(float shown, float viewSize);
// Decays `velocity` by `rate` per second over dt (stopping it below kStopSpeed) and returns the
// distance covered, integrated exactly so the travel does not depend on the frame rate.
float Coast(float& velocity, float rate, float dt);
// One exact step of a critically damped spring from `pos` toward `target`; `smoothTime` is roughly
// how long it takes to get there.
float Spring(float pos, float target, float& velocity, float smoothTime, float dt);
// The screen point in `rect`'s local units, through the camera of the canvas above `owner`.
bool PointerLocal(const RectTransform& rect, const Element& owner, Vec2 screen, Vec2& local);
}  // namespace scroll

class ScrollView : public Behaviour, public IDragBegin, public IDragMove, public IDragEnd, public IWheel {
 public:
  ENG_OBJECT(ScrollView, Behaviour)
  enum class MovementType { Unrestricted, Elastic, Clamped };

  Ref<Element> content;   // needs a rect; moved through its anchoredPosition
  Ref<Element> viewport;  // the visible window; this element's own rect when null
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;  // seconds the spring back to the bounds roughly takes
  bool inertia = true;
  float decelerationRate = 0.135f;  // the share of its speed coasting content keeps after a second
  float scrollSensitivity = 60;     // content units per wheel notch
  Vec2 velocity{0, 0};              // viewport units per second
  UIEvent<Vec2> onValueChanged;     // the normalized position, once per frame in which it moved

  // Per axis, 0 shows the content's bottom (left) edge and 1 its top (right) edge; content no larger
  // than the viewport reads 0, or 1 when it sits above (right of) the viewport's bottom (left) edge.
  Vec2 normalizedPosition() const;
  void set_normalizedPosition(Vec2 n);
  void SetHorizontalNormalizedPosition(float n) { SetNormalized(0, n); }
  void SetVerticalNormalizedPosition(float n) { SetNormalized(1, n); }
  void StopMovement() { velocity = {0, 0}; }
  bool dragging() const { return dragging_; }

  void OnBeginDrag(PointerEvent& e) override;
  void OnDrag(PointerEvent& e) override;
  void OnEndDrag(PointerEvent& e) override;
  void OnScroll(PointerEvent& e) override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnLateFrame() override;

 private:
  struct Box {
    Vec2 min{0, 0}, max{0, 0};
    Vec2 size() const { return max - min; }
    friend bool operator==(const Box&, const Box&) = default;
  };
  RectTransform* viewRect() const;
  RectTransform* contentRect() const;
  Box ViewBox() const;
  // The content's bounds in viewport units; content smaller than the viewport is padded out to its
  // size around the content's pivot, so its pivot decides where it rests.
  Box ContentBox() const;
  // The content's origin in viewport units, and moving it there (enabled axes only).
  Vec2 ContentPos() const;
  void SetContentPos(Vec2 pos);
  void MoveContent(Vec2 delta);  // any axis, in viewport units
  // How far the content must move to be back inside the bounds after moving by `delta`.
  Vec2 BoundsOffset(Vec2 delta) const;
  bool AxisOn(int axis) const { return axis == 0 ? horizontal : vertical; }
  void SetNormalized(int axis, float n);

  bool dragging_ = false;
  Vec2 pointerStart_{0, 0};
  Vec2 contentStart_{0, 0};
  Vec2 prevPos_{0, 0};
  Box prevContent_, prevView_;
};

}  // namespace eng::ui
