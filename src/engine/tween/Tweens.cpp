/*
 * Builds tweens for transforms, graphics, canvas groups and plain values by asking the current
 * world's runner for a slot and filling in the end value. Start does the shared part, and the
 * public functions add what their kind needs. No start value is read here: the runner takes it at
 * the first step. Making a tween creates the runner if need be, whereas killing and counting only
 * look for one. Without a world the makers return a default handle.
 */
#include "engine/tween/Tweens.h"

#include "engine/Element.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace eng {

namespace {

using detail::TweenKind;

// A tween of `kind` on `subject`, which lives as long as `target`.
detail::TweenData* Start(Tween& out, TweenKind kind, Object* target, void* subject, float duration) {
  TweenRunner* r = TweenRunner::Current();
  if (!r) return nullptr;
  out = r->Make(kind, target, duration);
  // Not null: the slot was marked used a moment ago and the handle carries its generation.
  detail::TweenData* d = r->Find(out.slot(), out.generation());
  d->subject = subject;
  return d;
}

Tween MoveOn(TweenKind kind, Transform& t, const Vec3& to, uint8_t axes, float duration) {
  Tween tw;
  // The element is the target and the transform the subject, so a kill has to name the element, as
  // the Transform overload of Kill does.
  if (auto* d = Start(tw, kind, &t.element(), &t, duration)) {
    d->to = Vec4(to, 0);
    d->axes = axes;
  }
  return tw;
}

int AxisBit(int axis) {
  if (axis < 0 || axis > 2) {
    Log::Error("Tween", "a move along axis " + std::to_string(axis) + " (0 to 2) moves nothing");
    // With an empty mask the tween still runs its time and its callbacks, but writes back the
    // position it reads.
    return 0;
  }
  return 1 << axis;
}

}  // namespace

Tween Tweens::Move(Transform& t, const Vec3& to, float duration) {
  return MoveOn(TweenKind::Position, t, to, 7, duration);
}

Tween Tweens::MoveLocal(Transform& t, const Vec3& to, float duration) {
  return MoveOn(TweenKind::LocalPosition, t, to, 7, duration);
}

Tween Tweens::MoveAxis(Transform& t, int axis, float to, float duration) {
  Vec3 v(0);
  // The zeros left in the other components are not written, since the mask shuts them out.
  if (axis >= 0 && axis <= 2) v[axis] = to;
  return MoveOn(TweenKind::Position, t, v, static_cast<uint8_t>(AxisBit(axis)), duration);
}

Tween Tweens::MoveLocalAxis(Transform& t, int axis, float to, float duration) {
  Vec3 v(0);
  if (axis >= 0 && axis <= 2) v[axis] = to;
  return MoveOn(TweenKind::LocalPosition, t, v, static_cast<uint8_t>(AxisBit(axis)), duration);
}

Tween Tweens::Scale(Transform& t, const Vec3& to, float duration) {
  Tween tw;
  if (auto* d = Start(tw, TweenKind::Scale, &t.element(), &t, duration)) d->to = Vec4(to, 0);
  return tw;
}

Tween Tweens::Fade(ui::CanvasGroup& group, float to, float duration) {
  Tween tw;
  // The target is the component, not its element, so a kill by element does not reach this tween.
  if (auto* d = Start(tw, TweenKind::GroupAlpha, &group, &group, duration)) d->to.x = to;
  return tw;
}

Tween Tweens::Fade(ui::Graphic& graphic, float to, float duration) {
  Tween tw;
  if (auto* d = Start(tw, TweenKind::GraphicAlpha, &graphic, &graphic, duration)) d->to.x = to;
  return tw;
}

Tween Tweens::Tint(ui::Graphic& graphic, const Color& to, float duration) {
  Tween tw;
  // All four channels, alpha included, in the order in which TakeStart fills the start value.
  if (auto* d = Start(tw, TweenKind::GraphicColor, &graphic, &graphic, duration))
    d->to = Vec4(to.r, to.g, to.b, to.a);
  return tw;
}

Tween Tweens::Float(Object* owner, std::function<float()> get, std::function<void(float)> set, float to,
                    float duration) {
  // Apply calls the setter without a check. The getter may be empty, and the tween then starts
  // from 0 unless it was given a start value. A null owner leaves it without a target whose death
  // could stop it.
  if (!set) {
    Log::Error("Tween", "a value tween needs a setter");
    return {};
  }
  Tween tw;
  if (auto* d = Start(tw, TweenKind::Float, owner, nullptr, duration)) {
    d->getFloat = std::move(get);
    d->setFloat = std::move(set);
    d->to.x = to;
  }
  return tw;
}

Tween Tweens::Int(Object* owner, std::function<int()> get, std::function<void(int)> set, int to,
                  float duration) {
  if (!set) {
    Log::Error("Tween", "a value tween needs a setter");
    return {};
  }
  Tween tw;
  if (auto* d = Start(tw, TweenKind::Int, owner, nullptr, duration)) {
    d->getInt = std::move(get);
    d->setInt = std::move(set);
    d->to.x = static_cast<float>(to);
  }
  return tw;
}

namespace {
Tween JumpOn(TweenKind kind, Transform& t, const Vec3& to, float power, int jumps, float duration) {
  Tween tw;
  if (auto* d = Start(tw, kind, &t.element(), &t, duration)) {
    d->to = Vec4(to, 0);
    d->power = power;
    d->jumps = jumps < 1 ? 1 : jumps;
  }
  return tw;
}
}  // namespace

Tween Tweens::Jump(Transform& t, const Vec3& to, float power, int jumps, float duration) {
  return JumpOn(TweenKind::Jump, t, to, power, jumps, duration);
}

Tween Tweens::JumpLocal(Transform& t, const Vec3& to, float power, int jumps, float duration) {
  return JumpOn(TweenKind::LocalJump, t, to, power, jumps, duration);
}

Sequence Tweens::NewSequence() {
  TweenRunner* r = TweenRunner::Current();
  return r ? r->MakeSequence() : Sequence();
}

int Tweens::Kill(const Object* target, bool complete) {
  TweenRunner* r = TweenRunner::CurrentIfAny();
  return r ? r->KillTarget(target, complete) : 0;
}

int Tweens::Kill(const Transform& t, bool complete) {
  return Kill(&t.element(), complete);
}

int Tweens::KillAll(bool complete) {
  TweenRunner* r = TweenRunner::CurrentIfAny();
  return r ? r->KillAll(complete) : 0;
}

size_t Tweens::ActiveCount() {
  TweenRunner* r = TweenRunner::CurrentIfAny();
  return r ? r->activeCount() : 0;
}

}  // namespace eng
