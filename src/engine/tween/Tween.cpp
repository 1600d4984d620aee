/*
 * Implements the tween handle, which owns no tween data but looks it up in the runner on each
 * call. Every setter and query goes through data(), and a null from it turns the call into a no-op
 * or a zero or false answer. The callbacks are only stored here.
 */
#include "engine/tween/Tween.h"

#include "engine/Log.h"
#include "engine/tween/TweenRunner.h"

namespace eng {

Tween::Tween(TweenRunner* runner, uint32_t slot, uint32_t generation)
    : runner_(runner), runnerLife_(runner->lifeToken()), slot_(slot), generation_(generation) {}

detail::TweenData* Tween::data() const {
  // The life token is tested before runner_ is touched, since a handle may outlive its runner.
  if (!runner_ || !runnerLife_ || !runnerLife_->alive) return nullptr;
  detail::TweenData* d = runner_->Find(slot_, generation_);
  // A destroyed target makes the tween count as gone even while the runner still finds its data.
  if (d && d->life && !d->life->alive) return nullptr;
  return d;
}

bool Tween::IsActive() const {
  return data() != nullptr;
}

bool Tween::IsStarted() const {
  auto* d = data();
  return d && d->started;
}

Tween& Tween::SetEase(Ease ease) {
  if (auto* d = data()) d->ease = ease;
  return *this;
}

Tween& Tween::SetFlashes(int flashes) {
  if (auto* d = data()) d->flashes = flashes < 1 ? 1 : flashes;
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  if (auto* d = data()) d->delay = seconds > 0 ? seconds : 0;  // NaN and negatives wait nothing
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  if (auto* d = data()) {
    if (d->kind == detail::TweenKind::Sequence && type == LoopType::Yoyo) {
      Log::Warning("Tween", "sequences loop by restarting; yoyo is taken as restart");
      type = LoopType::Restart;
    }
    // Any negative count becomes -1 and 0 becomes 1, so loops is never 0.
    d->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
    d->loopType = type;
  }
  return *this;
}

Tween& Tween::SetUnscaled(bool unscaled) {
  if (auto* d = data()) d->unscaled = unscaled;
  return *this;
}

Tween& Tween::SetTarget(Object* target) {
  if (auto* d = data()) {
    d->target = target;
    // Holding the token keeps the raw life pointer readable after the target is destroyed, which
    // data() relies on.
    d->lifeHold = target ? target->lifeToken() : nullptr;
    d->life = d->lifeHold.get();
  }
  return *this;
}

Tween& Tween::From(float value) {
  if (auto* d = data()) {
    d->from.x = value;
    d->fromSet = true;
  }
  return *this;
}

Tween& Tween::From(const Vec3& value) {
  if (auto* d = data()) {
    d->from = Vec4(value, 0);
    d->fromSet = true;
  }
  return *this;
}

Tween& Tween::From(const Color& value) {
  if (auto* d = data()) {
    d->from = Vec4(value.r, value.g, value.b, value.a);
    d->fromSet = true;
  }
  return *this;
}

Tween& Tween::OnStart(std::function<void()> fn) {
  if (auto* d = data()) d->onStart = std::move(fn);
  return *this;
}

Tween& Tween::OnUpdate(std::function<void()> fn) {
  if (auto* d = data()) {
    // Read before the move, which leaves fn in an unspecified state.
    d->hasUpdate = static_cast<bool>(fn);
    d->onUpdate = std::move(fn);
  }
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
  if (auto* d = data()) d->onComplete = std::move(fn);
  return *this;
}

void Tween::Kill(bool complete) {
  if (data()) runner_->Kill(slot_, complete);
}

float Tween::fullDuration() const {
  auto* d = data();
  if (!d) return 0;
  // Delay 1, duration 2 and 3 loops give 7 seconds; endless loops give 3.
  const float passes = d->loops > 0 ? static_cast<float>(d->loops) : 1.f;
  const float pass = d->kind == detail::TweenKind::Sequence ? static_cast<float>(d->length) : d->duration;
  return d->delay + pass * passes;
}

}  // namespace eng
