#pragma once
// The base of the tween components: a component that animates one property of its element from a
// start value (factor 0) to an end value (factor 1) over `duration` seconds, on the unscaled clock unless
// `ignoreTimeScale` is false. The factor is shaped by `easeType`, then by `animationCurve` when there is
// one (the default curve holds eased values to 0..1, so overshooting eases show no overshoot). A `Once`
// run that ends disables the component and runs `onFinished`; `Loop` and `PingPong` never end.
// Settings and finish callbacks come from templates; code plays, reverses and restarts.
#include <cmath>
#include <memory>
#include <optional>

#include "engine/Component.h"
#include "engine/Element.h"
#include "engine/tween/KeyframeCurve.h"
#include "ui/tween/EaseType.h"
#include "ui/tween/EventDelegate.h"

namespace game {

class UITweener : public eng::Behaviour {
 public:
  ENG_OBJECT(UITweener, eng::Behaviour)
  enum class Style : int32_t { Once = 0, Loop = 1, PingPong = 2 };

  // The tween whose finish callbacks are running at this moment.
  static UITweener* current;

  EaseType easeType = EaseType::linear;
  Style style = Style::Once;
  std::optional<eng::KeyframeCurve> animationCurve = eng::KeyframeCurve::Identity01();
  bool ignoreTimeScale = true;
  float delay = 0;
  float duration = 1;
  bool steeperCurves = false;  // kept with the template; nothing reads it
  int tweenGroup = 0;          // Begin reuses only a tween of group 0
  EventDelegateList onFinished;

  // The factor's signed rate per second (its sign is the direction); recomputed when `duration` changed.
  float amountPerDelta();
  float tweenFactor() const { return mFactor; }
  // Clamped to 0..1; samples nothing.
  void set_tweenFactor(float f) { mFactor = f < 0 ? 0 : (f > 1 ? 1 : f); }
  int direction() { return amountPerDelta() < 0 ? -1 : 1; }

  // Turns it towards the end (or the start), enables it and steps once at once; the factor goes on
  // from where it is.
  void Play(bool forward);
  void PlayForward() { Play(true); }
  void PlayReverse() { Play(false); }
  // Turns the direction round (or forward from the start) and enables it, without a step.
  void Toggle();
  // Back to the start of the present direction, sampled there; the delay applies again.
  void ResetToBeginning();
  // Shapes the factor and applies it to the property.
  void Sample(float factor, bool isFinished);

  void SetOnFinished(EventDelegate::Callback call) { EventDelegate::Set(&onFinished, std::move(call)); }
  void SetOnFinished(std::shared_ptr<EventDelegate> del) { EventDelegate::Set(&onFinished, std::move(del)); }
  void AddOnFinished(EventDelegate::Callback call) { EventDelegate::Add(&onFinished, std::move(call)); }
  void AddOnFinished(const std::shared_ptr<EventDelegate>& del) { EventDelegate::Add(&onFinished, del); }
  void RemoveOnFinished(const EventDelegate& del);

  // The first tween of kind T of group 0 on the element (added when there is none), made ready for a
  // new one-shot run of `duration` seconds and enabled. A duration of 0 or less ends it at once.
  template <class T>
  static T* Begin(eng::Element& element, float duration);

  virtual void SetStartToCurrentValue() {}
  virtual void SetEndToCurrentValue() {}

 protected:
  // Begin without its final sample: the concrete tweens read their start value first, so that a
  // duration of 0 never shows the previous run's end value nor takes it as the new start.
  template <class T>
  static T* Prepare(eng::Element& element, float duration);
  // Ends a run begun with a duration of 0 or less at once, without finish callbacks.
  void EndIfInstant();

 public:
  void OnFirstRun() override { Step(); }
  void OnFrame() override { Step(); }
  void OnDisabled() override { mStarted = false; }

 protected:
  // Applies the shaped factor to the property.
  virtual void OnUpdate(float factor, bool isFinished) = 0;
  // The per-frame step.
  void Step();

  static float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

  bool mStarted = false;
  float mStartTime = 0;
  float mDuration = 0;
  float mAmountPerDelta = 1000;
  float mFactor = 0;
  std::optional<EventDelegateList> mTemp;  // the callbacks being run, only while they run

 private:
  void RunFinished();
};

template <class T>
T* UITweener::Begin(eng::Element& element, float duration) {
  T* comp = Prepare<T>(element, duration);
  comp->EndIfInstant();
  return comp;
}

template <class T>
T* UITweener::Prepare(eng::Element& element, float duration) {
  T* comp = element.GetComponent<T>();
  if (comp && comp->tweenGroup != 0) {
    comp = nullptr;
    for (T* c : element.GetComponents<T>())
      if (c->tweenGroup == 0) {
        comp = c;
        break;
      }
  }
  if (!comp) comp = element.AddComponent<T>();
  comp->mStarted = false;
  comp->duration = duration;
  comp->mFactor = 0;
  comp->mAmountPerDelta = std::fabs(comp->amountPerDelta());
  comp->style = Style::Once;
  comp->animationCurve = eng::KeyframeCurve::Identity01();
  comp->set_enabled(true);
  return comp;
}

}  // namespace game
