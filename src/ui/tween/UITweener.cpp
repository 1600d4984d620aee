/*
 * Advances a factor between 0 and 1 and hands its shaped value to the subclass. Step moves the
 * factor by a cached rate, wraps, reflects or clamps it according to the style, and passes it
 * through Sample to OnUpdate. The sign of the rate is the direction, so Play and Toggle turn a run
 * round by changing that sign. A `Once` run that ends is disabled first and then runs its
 * callbacks, unless another tween is running its own.
 */
#include "ui/tween/UITweener.h"

#include "engine/ReflectionJson.h"
#include "engine/World.h"
#include "ui/tween/EaseManager.h"
#include "ui/tween/RealTime.h"

ENG_REGISTER(game::UITweener, "UITweener") {
  using game::UITweener;
  t.Field("easeType", &UITweener::easeType);
  t.Field("style", &UITweener::style);
  t.Field("animationCurve", &UITweener::animationCurve);
  t.Field("ignoreTimeScale", &UITweener::ignoreTimeScale);
  t.Field("delay", &UITweener::delay);
  t.Field("duration", &UITweener::duration);
  t.Field("steeperCurves", &UITweener::steeperCurves);
  t.Field("tweenGroup", &UITweener::tweenGroup);
  t.Field("onFinished", &UITweener::onFinished);
  t.Method("PlayForward", &UITweener::PlayForward);
  t.Method("PlayReverse", &UITweener::PlayReverse);
  t.Method("Play", &UITweener::Play);
  t.Method("Toggle", &UITweener::Toggle);
  t.Method("ResetToBeginning", &UITweener::ResetToBeginning);
}

namespace game {

namespace {
[[maybe_unused]] const bool g_styles = [] {
  eng::RegisterEnum<UITweener::Style>({{"Once", 0}, {"Loop", 1}, {"PingPong", 2}});
  return true;
}();
}  // namespace

UITweener* UITweener::current = nullptr;

float UITweener::amountPerDelta() {
  // Recomputed only when `duration` has changed, keeping the old sign: 0.5 s while reversed gives
  // -2 per second. A duration of 0 or less gets a rate of 1000.
  if (mDuration != duration) {
    mDuration = duration;
    const float rate = duration > 0 ? 1.f / duration : 1000.f;
    mAmountPerDelta = std::fabs(rate) * (mAmountPerDelta < 0 ? -1.f : 1.f);
  }
  return mAmountPerDelta;
}

void UITweener::Play(bool forward) {
  mAmountPerDelta = std::fabs(amountPerDelta());
  if (!forward) mAmountPerDelta = -mAmountPerDelta;
  set_enabled(true);
  // Must follow the enabling, because this step may end the run and disable the component again.
  Step();
}

void UITweener::Toggle() {
  if (mFactor > 0)
    mAmountPerDelta = -amountPerDelta();
  else
    mAmountPerDelta = std::fabs(amountPerDelta());
  set_enabled(true);
}

void UITweener::ResetToBeginning() {
  // Makes the next step work out the start time afresh.
  mStarted = false;
  mFactor = amountPerDelta() < 0 ? 1.f : 0.f;
  Sample(mFactor, false);
}

void UITweener::Sample(float factor, bool isFinished) {
  const float f = Clamp01(factor);
  float e = EaseManager::EasingFromType(0, 1, f, easeType);
  if (animationCurve) e = animationCurve->Evaluate(e);
  OnUpdate(e, isFinished);
}

void UITweener::EndIfInstant() {
  if (duration > 0) return;
  Sample(1, true);
  set_enabled(false);
}

void UITweener::RemoveOnFinished(const EventDelegate& del) {
  EventDelegate::Remove(&onFinished, del);
  // While callbacks run, their entries sit in `mTemp`; one removed only from `onFinished` would be
  // put back afterwards.
  if (mTemp) EventDelegate::Remove(&*mTemp, del);
}

void UITweener::Step() {
  const float delta = ignoreTimeScale ? RealTime::deltaTime() : eng::Time::delta();
  const float now = ignoreTimeScale ? RealTime::time() : static_cast<float>(eng::Time::time());
  // The delay counts from the first step, not from enabling: with a delay of 0.5, a first step at
  // 10 s holds the factor until 10.5 s.
  if (!mStarted) {
    mStarted = true;
    mStartTime = now + delay;
  }
  if (now < mStartTime) return;  // the delay is running

  mFactor += delta * amountPerDelta();
  if (style == Style::Loop) {
    // Keeps the overshoot so the loop stays in time: 1.25 goes on from 0.25.
    if (mFactor > 1) mFactor -= std::floor(mFactor);
  } else if (style == Style::PingPong) {
    if (mFactor > 1) {
      // Reflects the overshoot at the end: 1.2 becomes 0.8, now moving back.
      mFactor = 1 - (mFactor - std::floor(mFactor));
      mAmountPerDelta = -mAmountPerDelta;
    } else if (mFactor < 0) {
      mFactor = -mFactor;
      mFactor -= std::floor(mFactor);
      mAmountPerDelta = -mAmountPerDelta;
    }
  }

  // Strictly past the ends: a factor of exactly 1 is sampled as unfinished and the run ends on a
  // later step.
  if (style == Style::Once && (duration == 0 || mFactor > 1 || mFactor < 0)) {
    mFactor = Clamp01(mFactor);
    Sample(mFactor, true);
    if (duration == 0 || (mFactor == 1 && mAmountPerDelta > 0) || (mFactor == 0 && mAmountPerDelta < 0))
      set_enabled(false);
    // Ended inside another tween's callbacks: ours wait for our next end outside them.
    if (current) return;
    // Comes after the disabling, so a callback that plays this tween again leaves it enabled.
    RunFinished();
  } else {
    Sample(mFactor, false);
  }
}

void UITweener::RunFinished() {
  current = this;
  try {
    // Moved out so that callbacks can add to `onFinished` without changing the list being run.
    mTemp = std::move(onFinished);
    onFinished = EventDelegateList();
    EventDelegate::Execute(&*mTemp);
    // What is left (one-shots have gone) joins whatever the callbacks added meanwhile.
    for (const auto& del : *mTemp)
      if (del) EventDelegate::Add(&onFinished, del, del->oneShot);
    mTemp.reset();
  } catch (...) {
    // A failing callback loses no entries and leaves no tween marked as running its callbacks.
    if (mTemp) {
      for (const auto& del : *mTemp)
        if (del) EventDelegate::Add(&onFinished, del, del->oneShot);
      mTemp.reset();
    }
    current = nullptr;
    throw;
  }
  current = nullptr;
}

}  // namespace game
