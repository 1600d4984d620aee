#pragma once
// A handle to one running tween of the tween engine (see Tweens.h). Handles are cheap to copy; once
// the tween has completed or been killed, or its target has been destroyed, every call on a handle is
// a no-op and IsActive() is false. Setters return the handle so that they chain.
#include <cstdint>
#include <functional>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/tween/Ease.h"

namespace eng {

class TweenRunner;
namespace detail {
struct TweenData;
}

enum class LoopType : uint8_t {
  Restart,  // every pass runs from the start value to the end value
  Yoyo,     // every other pass runs back from the end value to the start value
};

class Tween {
 public:
  Tween() = default;

  // Running or waiting out its delay.
  bool IsActive() const;
  // The start value has been taken and the delay is over.
  bool IsStarted() const;

  Tween& SetEase(Ease ease);
  // For Ease::Flash: how many times it goes between the ends (odd ends at the end value).
  Tween& SetFlashes(int flashes);
  // Seconds before the tween starts moving; its start value is taken when it does.
  Tween& SetDelay(float seconds);
  // Number of passes (1 by default); -1 runs for ever.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  // True: driven by the unscaled clock, so it keeps running while the time scale is 0.
  Tween& SetUnscaled(bool unscaled = true);
  // The tween dies with this object, and Tweens::Kill(target) finds it.
  Tween& SetTarget(Object* target);
  // A start value of its own instead of the property's present value.
  Tween& From(float value);
  Tween& From(const Vec3& value);
  Tween& From(const Color& value);

  // When the delay is over and it starts moving.
  Tween& OnStart(std::function<void()> fn);
  // After every step that moved the property.
  Tween& OnUpdate(std::function<void()> fn);
  // When the last pass ends; never after a kill without completing.
  Tween& OnComplete(std::function<void()> fn);

  // Stops it where it is; with `complete` it first jumps to its end value and runs OnComplete.
  void Kill(bool complete = false);

  // Delay plus every pass (a tween that loops for ever counts one pass).
  float fullDuration() const;

  // Where the tween sits in its runner's store; for the engine.
  uint32_t slot() const { return slot_; }
  uint32_t generation() const { return generation_; }

  friend bool operator==(const Tween& a, const Tween& b) {
    return a.runner_ == b.runner_ && a.slot_ == b.slot_ && a.generation_ == b.generation_;
  }

 protected:
  friend class TweenRunner;
  friend class Sequence;
  Tween(TweenRunner* runner, uint32_t slot, uint32_t generation);
  detail::TweenData* data() const;

  TweenRunner* runner_ = nullptr;
  std::shared_ptr<LifeToken> runnerLife_;
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;
};

}  // namespace eng
