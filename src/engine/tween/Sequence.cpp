/*
 * Lays tweens, pauses and calls on a sequence's time line by passing slots and start times to the
 * runner, with the sequence's current length as the place where appended items go.
 */
#include "engine/tween/Sequence.h"

#include "engine/Log.h"
#include "engine/tween/TweenRunner.h"

namespace eng {

Sequence& Sequence::Add(float at, Tween t, bool join) {
  detail::TweenData* s = data();
  if (!s) return *this;
  // Adopt gets bare slot numbers, which only mean something within one runner.
  if (!t.data() || t.runner_ != runner_) {
    Log::Error("Tween", "a sequence was given a tween that is not running");
    return *this;
  }
  runner_->Adopt(slot_, t.slot_, at < 0 ? s->length : at, join);
  return *this;
}

Sequence& Sequence::Append(Tween t) {
  return Add(-1, std::move(t), false);
}

Sequence& Sequence::Join(Tween t) {
  return Add(-1, std::move(t), true);
}

Sequence& Sequence::Insert(float at, Tween t) {
  // Clamped because Add reads a negative time as "at the end".
  return Add(at > 0 ? at : 0, std::move(t), false);
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (auto* s = data(); s && !s->started && seconds > 0) {
    // Taken before length grows, so it marks the pause's beginning.
    s->lastStart = s->length;
    s->length += seconds;
  }
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
  if (auto* s = data()) runner_->AddCall(slot_, s->length, std::move(fn));
  return *this;
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> fn) {
  if (data()) runner_->AddCall(slot_, at, std::move(fn));
  return *this;
}

float Sequence::length() const {
  auto* s = data();
  return s ? static_cast<float>(s->length) : 0.f;
}

}  // namespace eng
