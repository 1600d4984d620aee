#pragma once
// A tween made of other tweens and calls laid out on its own time line. Tweens put into a sequence
// must be fresh (not yet started, not in another sequence); from then on the sequence drives them on
// its clock, and each takes its start value when the sequence reaches it. A sequence loops by
// restarting; killing it kills what it holds.
#include "engine/tween/Tween.h"

namespace eng {

class Sequence : public Tween {
 public:
  Sequence() = default;

  // After everything added so far.
  Sequence& Append(Tween t);
  // At the same time as the item added last.
  Sequence& Join(Tween t);
  // At `at` seconds from the sequence's start.
  Sequence& Insert(float at, Tween t);
  // A pause after everything added so far.
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> fn);
  Sequence& InsertCallback(float at, std::function<void()> fn);

  // Seconds of one pass.
  float length() const;

 private:
  friend class TweenRunner;
  using Tween::Tween;
  Sequence& Add(float at, Tween t, bool join);
};

}  // namespace eng
