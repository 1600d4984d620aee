/*
 * Moves a content rect behind a viewport by drag, wheel, throw and spring-back. Input handlers and
 * the late frame compute a wanted position in viewport space, ask BoundsOffset how far it breaks
 * the limits, and apply it through SetContentPos, which converts the step to the parent's units.
 * OnBeginDrag must record the start positions before OnDrag can use them. During a drag,
 * OnLateFrame measures the velocity that later carries the throw, and it raises onValueChanged
 * when the content or viewport has changed.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/ReflectionJson.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"

namespace eng::ui {

ENG_REGISTER(ScrollView, "ScrollView") {
  t.Field("content", &ScrollView::content)
      .Field("viewport", &ScrollView::viewport)
      .Field("horizontal", &ScrollView::horizontal)
      .Field("vertical", &ScrollView::vertical)
      .Field("movementType", &ScrollView::movementType)
      .Field("elasticity", &ScrollView::elasticity)
      .Field("inertia", &ScrollView::inertia)
      .Field("decelerationRate", &ScrollView::decelerationRate)
      .Field("scrollSensitivity", &ScrollView::scrollSensitivity)
      .Field("velocity", &ScrollView::velocity)
      .Field("onValueChanged", &ScrollView::onValueChanged)
      // Read-only here: a copy is built before it is attached, when its rects cannot be measured yet.
      .Property("normalizedPosition", &ScrollView::normalizedPosition)
      .Method("SetHorizontalNormalizedPosition", &ScrollView::SetHorizontalNormalizedPosition)
      .Method("SetVerticalNormalizedPosition", &ScrollView::SetVerticalNormalizedPosition)
      .Method("StopMovement", &ScrollView::StopMovement);
}

namespace {
const struct MovementTypeNames {
  MovementTypeNames() {
    RegisterEnum<ScrollView::MovementType>({{"Unrestricted", 0}, {"Elastic", 1}, {"Clamped", 2}});
  }
} g_movementTypeNames;

// Share of the pull that shows at first; lower feels stiffer.
constexpr float kGive = 0.55f;
}  // namespace

namespace scroll {

// Turns a real pull into the smaller one shown, approaching viewSize but never reaching it. With a
// view of 200, a pull of 100 gives a = 55 and shows 200 * 55 / 255, about 43.1. The sign of the
// pull is kept.
float Resist(float over, float viewSize) {
  if (viewSize <= 0) return 0;
  float a = std::abs(over) * kGive;
  return std::copysign(viewSize * a / (a + viewSize), over);
}

float Unresist(float shown, float viewSize) {
  if (viewSize <= 0) return 0;
  // Resist never reaches a whole viewport; stay just short so the inverse stays finite.
  float a = std::min(std::abs(shown), viewSize * 0.999f);
  return std::copysign(viewSize * a / (kGive * (viewSize - a)), shown);
}

// Returns the distance covered in dt and slows velocity in place. The distance is the exact
// integral of the decaying speed, so the frame rate does not change where a throw ends, apart from
// the stop threshold. With rate 0.135, a speed of 1000 covers about 432 units in one second and
// drops to 135.
float Coast(float& velocity, float rate, float dt) {
  if (dt <= 0 || velocity == 0) return 0;
  float v0 = velocity;
  float moved;
  if (rate <= 0) {
    velocity = 0;
    return 0;
  }
  // Handled apart because log(1) is 0 and would be a divisor below; the speed is kept as it is.
  if (rate >= 1) {
    moved = v0 * dt;
  } else {
    float keep = std::pow(rate, dt);
    velocity = v0 * keep;
    moved = v0 * (keep - 1) / std::log(rate);
  }
  if (std::abs(velocity) < kStopSpeed) velocity = 0;
  return moved;
}

// Eases pos to target and updates velocity in place, so calls chain across frames. From 10 to 0 at
// rest, with smoothTime 0.1 and dt 0.05, w is 20 and c is 200: pos becomes about 7.36 and velocity
// about -73.6. A tiny smoothTime jumps to the target, which also avoids dividing by zero.
float Spring(float pos, float target, float& velocity, float smoothTime, float dt) {
  if (smoothTime <= 1e-4f) {
    velocity = 0;
    return target;
  }
  if (dt <= 0) return pos;
  // x(t) = (x0 + (v0 + w x0) t) e^(-w t) solves x'' + 2w x' + w^2 x = 0 exactly.
  float w = 2 / smoothTime;
  float x0 = pos - target;
  float c = velocity + w * x0;
  float decay = std::exp(-w * dt);
  velocity = (velocity - w * c * dt) * decay;
  return target + (x0 + c * dt) * decay;
}

bool PointerLocal(const RectTransform& rect, const Element& owner, Vec2 screen, Vec2& local) {
  const Canvas* canvas = Canvas::Of(owner);
  return ScreenToLocalInRect(rect, screen, canvas ? canvas->eventCamera() : nullptr, local);
}

}  // namespace scroll

RectTransform* ScrollView::viewRect() const {
  if (Element* v = viewport.get()) return v->rectTransform();
  return element().rectTransform();
}

RectTransform* ScrollView::contentRect() const {
  Element* c = content.get();
  return c ? c->rectTransform() : nullptr;
}

ScrollView::Box ScrollView::ViewBox() const {
  RectTransform* v = viewRect();
  if (!v) return {};
  Rect r = v->rect();
  return {r.min(), r.min() + r.size()};
}

ScrollView::Box ScrollView::ContentBox() const {
  RectTransform* v = viewRect();
  RectTransform* c = contentRect();
  if (!v || !c) return {};
  Mat4 toView = v->worldToLocal() * c->localToWorld();
  Rect r = c->rect();
  // Starts inside out so the first corner replaces both limits. Taking all four corners keeps the
  // box right for turned or scaled content.
  Box b{Vec2(1e30f), Vec2(-1e30f)};
  for (Vec2 corner : {r.min(), Vec2(r.xMax(), r.yMin()), Vec2(r.xMin(), r.yMax()), r.min() + r.size()}) {
    Vec2 p = Vec2(toView * Vec4(corner, 0, 1));
    b.min = glm::min(b.min, p);
    b.max = glm::max(b.max, p);
  }
  // Content smaller than the view is treated as view-sized, grown around its pivot. Content 100
  // tall in a view of 300 with pivot.y 1 gets all 200 added below, so it rests against the top.
  Vec2 excess = ViewBox().size() - b.size();
  for (int i = 0; i < 2; ++i)
    if (excess[i] > 0) {
      b.min[i] -= excess[i] * c->pivot[i];
      b.max[i] += excess[i] * (1 - c->pivot[i]);
    }
  return b;
}

Vec2 ScrollView::ContentPos() const {
  RectTransform* v = viewRect();
  RectTransform* c = contentRect();
  if (!v || !c) return {0, 0};
  return Vec2(v->worldToLocal() * c->localToWorld() * Vec4(0, 0, 0, 1));
}

void ScrollView::SetContentPos(Vec2 pos) {
  Vec2 delta = pos - ContentPos();
  for (int i = 0; i < 2; ++i)
    if (!AxisOn(i)) delta[i] = 0;
  MoveContent(delta);
}

void ScrollView::MoveContent(Vec2 delta) {
  RectTransform* v = viewRect();
  RectTransform* c = contentRect();
  if (!v || !c || delta == Vec2(0, 0)) return;
  // The content is placed in its parent's units, which are the viewport's only when it is the parent.
  Transform* parent = c->parent();
  Mat4 toParent = parent ? parent->worldToLocal() * v->localToWorld() : v->localToWorld();
  // The zero w drops the matrix's translation: delta is a step, not a point.
  c->anchoredPosition += Vec2(toParent * Vec4(delta, 0, 0));
}

// Returns the correction needed after the content has moved by delta, or zero if it still covers
// the view. With a view of 0..100 and content at 20..220, it is -20. One side per axis is enough,
// since ContentBox is never smaller than the view.
Vec2 ScrollView::BoundsOffset(Vec2 delta) const {
  Vec2 off{0, 0};
  if (movementType == MovementType::Unrestricted) return off;
  Box c = ContentBox();
  Box v = ViewBox();
  for (int i = 0; i < 2; ++i) {
    if (!AxisOn(i)) continue;
    float lo = c.min[i] + delta[i], hi = c.max[i] + delta[i];
    if (lo > v.min[i])
      off[i] = v.min[i] - lo;
    else if (hi < v.max[i])
      off[i] = v.max[i] - hi;
  }
  return off;
}

// 0 shows the left or bottom edge, 1 the right or top. Content 300 long starting at -50 in a view
// of 0..100 has 200 of room and reads 0.25.
Vec2 ScrollView::normalizedPosition() const {
  Box c = ContentBox();
  Box v = ViewBox();
  Vec2 n{0, 0};
  for (int i = 0; i < 2; ++i) {
    float room = c.size()[i] - v.size()[i];
    if (room <= 0)
      n[i] = v.min[i] > c.min[i] ? 1.f : 0.f;
    else
      n[i] = (v.min[i] - c.min[i]) / room;
  }
  return n;
}

void ScrollView::set_normalizedPosition(Vec2 n) {
  SetNormalized(0, n.x);
  SetNormalized(1, n.y);
}

void ScrollView::SetNormalized(int axis, float n) {
  Box c = ContentBox();
  Box v = ViewBox();
  float room = c.size()[axis] - v.size()[axis];
  if (room <= 0) return;  // nothing to scroll through on this axis
  // The inverse of normalizedPosition: 0.25 of 200 puts the content's low edge 50 below the
  // view's. n is not clamped.
  float wantMin = v.min[axis] - n * room;
  // Set from outside, so it applies even to an axis the player cannot drag.
  Vec2 delta{0, 0};
  delta[axis] = wantMin - c.min[axis];
  MoveContent(delta);
  velocity[axis] = 0;
}

void ScrollView::OnBeginDrag(PointerEvent& e) {
  if (e.button != 0 || !activeAndEnabled() || !contentRect() || !viewRect()) return;
  // Measured in the viewport's space, which stays put while the content moves. A failed conversion
  // leaves before a drag is started.
  if (!scroll::PointerLocal(*viewRect(), element(), e.position, pointerStart_)) return;
  dragging_ = true;
  velocity = {0, 0};
  contentStart_ = ContentPos();
  if (movementType == MovementType::Elastic) {
    // Taken mid-bounce: start from the pull that shows as the current overshoot.
    Vec2 off = BoundsOffset({0, 0});
    Vec2 size = ViewBox().size();
    for (int i = 0; i < 2; ++i)
      if (off[i] != 0) contentStart_[i] += off[i] - scroll::Unresist(off[i], size[i]);
  }
}

void ScrollView::OnDrag(PointerEvent& e) {
  if (!dragging_ || e.button != 0 || !activeAndEnabled() || !contentRect() || !viewRect()) return;
  Vec2 local;
  if (!scroll::PointerLocal(*viewRect(), element(), e.position, local)) return;
  // Worked out from the drag's start rather than added up per event, so limits applied on the way
  // do not build up into drift.
  Vec2 pos = contentStart_ + (local - pointerStart_);
  Vec2 off = BoundsOffset(pos - ContentPos());
  // First goes back to the edge; Elastic then lets out the resisted share of the pull, while
  // Clamped stays on the edge.
  pos += off;
  if (movementType == MovementType::Elastic) {
    Vec2 size = ViewBox().size();
    for (int i = 0; i < 2; ++i)
      if (off[i] != 0) pos[i] -= scroll::Resist(off[i], size[i]);
  }
  SetContentPos(pos);
}

// Velocity is left alone: the next OnLateFrame coasts on it.
void ScrollView::OnEndDrag(PointerEvent& e) {
  if (e.button != 0) return;
  dragging_ = false;
}

void ScrollView::OnScroll(PointerEvent& e) {
  if (!activeAndEnabled() || !contentRect() || !viewRect()) return;
  // Wheel up (positive) reveals the top, or the left edge of a list that only scrolls sideways.
  Vec2 d{0, 0};
  if (vertical)
    d.y = -e.scrollDelta;
  else if (horizontal)
    d.x = e.scrollDelta;
  d *= scrollSensitivity;
  Vec2 pos = ContentPos() + d;
  // The wheel stops at the edge even in Elastic mode, so it causes no bounce.
  pos += BoundsOffset(pos - ContentPos());
  StopMovement();
  SetContentPos(pos);
}

// Takes the present layout as the baseline, so the first late frame sees only changes made since.
void ScrollView::OnEnabled() {
  prevPos_ = ContentPos();
  prevContent_ = ContentBox();
  prevView_ = ViewBox();
}

void ScrollView::OnDisabled() {
  dragging_ = false;
  StopMovement();
}

void ScrollView::OnLateFrame() {
  if (!contentRect() || !viewRect()) return;
  const float dt = Time::unscaledDelta();
  Vec2 off = BoundsOffset({0, 0});
  if (!dragging_ && (off != Vec2(0, 0) || velocity != Vec2(0, 0))) {
    Vec2 pos = ContentPos();
    for (int i = 0; i < 2; ++i) {
      if (!AxisOn(i)) {
        velocity[i] = 0;
      } else if (movementType == MovementType::Elastic && off[i] != 0) {
        float target = pos[i] + off[i];
        pos[i] = scroll::Spring(pos[i], target, velocity[i], elasticity, dt);
        // Settled: land exactly on the edge so the bounds read as met.
        if (std::abs(velocity[i]) < scroll::kStopSpeed && std::abs(pos[i] - target) < 0.01f) {
          pos[i] = target;
          velocity[i] = 0;
        }
      } else if (inertia) {
        // Elastic content may coast past the edge here; the next frame finds an offset and Spring
        // takes over the remaining velocity.
        pos[i] += scroll::Coast(velocity[i], decelerationRate, dt);
      } else {
        velocity[i] = 0;
      }
    }
    // Runs after coasting, and drops the speed on the axis that hit the edge so it does not keep
    // pushing there.
    if (movementType == MovementType::Clamped) {
      Vec2 back = BoundsOffset(pos - ContentPos());
      for (int i = 0; i < 2; ++i)
        if (back[i] != 0) {
          pos[i] += back[i];
          velocity[i] = 0;
        }
    }
    SetContentPos(pos);
  }
  Vec2 now = ContentPos();
  if (dragging_ && inertia && dt > 0) {
    // Smoothed, so one uneven frame at release does not decide the throw.
    Vec2 frameVelocity = (now - prevPos_) / dt;
    // At 60 frames per second each frame counts for about a sixth; from 0.1 seconds up, the newest
    // frame replaces the old value.
    velocity = glm::mix(velocity, frameVelocity, std::min(dt * 10, 1.f));
  }
  Box c = ContentBox(), v = ViewBox();
  bool moved = now != prevPos_ || c != prevContent_ || v != prevView_;
  // Stored before the event is raised, so a listener that moves the content is noticed on the next
  // frame.
  prevPos_ = now;
  prevContent_ = c;
  prevView_ = v;
  if (moved) onValueChanged.Invoke(normalizedPosition());
}

}  // namespace eng::ui
