#pragma once
// The tween engine: moves, scales, fades, colours, value tweens, jumps and sequences.
//
//   eng::Tweens::MoveLocal(tr, {0, 40, 0}, 0.3f).SetEase(eng::Ease::InBack).OnComplete([] { ... });
//
// Every tween starts from the property's value at its first step (or its From value), eases with
// Ease::OutQuad unless told otherwise, and runs on scaled game time: it stands still while the time
// scale is 0. Tweens that must run under a paused game (toasts, busy indicators, tips over a frozen
// level) call SetUnscaled(). A tween of a transform, graphic or canvas group has that object's element
// or component as its target and dies with it; value tweens die with the owner given to them, if any.
// Killing never runs OnComplete unless asked to complete. See TweenRunner.h for when tweens step.
#include <functional>

#include "engine/Math.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace eng {

class Object;
class Transform;
namespace ui {
class Graphic;
class CanvasGroup;
}  // namespace ui

struct Tweens {
  static Tween Move(Transform& t, const Vec3& to, float duration);
  static Tween MoveLocal(Transform& t, const Vec3& to, float duration);
  // One axis (0 x, 1 y, 2 z); the others are left to whoever else moves the transform.
  static Tween MoveAxis(Transform& t, int axis, float to, float duration);
  static Tween MoveLocalAxis(Transform& t, int axis, float to, float duration);
  static Tween Scale(Transform& t, const Vec3& to, float duration);
  static Tween Scale(Transform& t, float to, float duration) { return Scale(t, Vec3(to), duration); }
  static Tween Fade(ui::CanvasGroup& group, float to, float duration);
  // The graphic's alpha only; its red, green and blue stay as they are.
  static Tween Fade(ui::Graphic& graphic, float to, float duration);
  static Tween Tint(ui::Graphic& graphic, const Color& to, float duration);
  static Tween Float(Object* owner, std::function<float()> get, std::function<void(float)> set, float to,
                     float duration);
  // Rounded to the nearest integer at every step.
  static Tween Int(Object* owner, std::function<int()> get, std::function<void(int)> set, int to,
                   float duration);
  // Travels to `to` while making `jumps` arcs of height `power` (world units, along +y).
  static Tween Jump(Transform& t, const Vec3& to, float power, int jumps, float duration);
  static Tween JumpLocal(Transform& t, const Vec3& to, float power, int jumps, float duration);
  static Sequence NewSequence();

  // Kills every tween of the target (an element for transform tweens); returns how many.
  static int Kill(const Object* target, bool complete = false);
  static int Kill(const Transform& t, bool complete = false);
  static int KillAll(bool complete = false);
  // Top-level tweens running in the current world.
  static size_t ActiveCount();
};

}  // namespace eng
