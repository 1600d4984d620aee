/*
 * Fades a full-screen overlay by running one sequence at a time on a canvas group. Both fades go
 * through Begin, which replaces the sequence in `s`, and end in Finish, which hides the overlay
 * and reports back.
 */
#include "screens/common/Black.h"

#include "engine/Element.h"
#include "engine/Log.h"
#include "engine/ReflectionJson.h"
#include "engine/tween/Tweens.h"

namespace game {

ENG_REGISTER(Black, "Black") {
  t.Field("CanvasGroup", &Black::CanvasGroup);
}

void Black::OnCreated() {
  Singleton<Black>::OnCreated();
  element().SetActive(false);
}

eng::ui::CanvasGroup* Black::Begin(float alpha) {
  s.Kill();
  eng::ui::CanvasGroup* group = CanvasGroup.get();
  if (!group) {
    eng::Log::Error("Black", "the black overlay has no canvas group; fading without it");
    return nullptr;
  }
  element().SetActive(true);
  group->alpha = alpha;
  s = eng::Tweens::NewSequence();
  s.SetTarget(this);
  s.SetUnscaled();
  return group;
}

void Black::Finish(const Action& onDone) {
  Action done = onDone;
  // Hidden before the callback runs; the other order would hide a new fade started by that
  // callback.
  element().SetActive(false);
  if (done) done();
}

void Black::FadeIn(float duration, Action onFadeIn) {
  eng::ui::CanvasGroup* group = Begin(1);
  if (!group) {
    // Nothing to show, but the caller still waits for its callback.
    if (onFadeIn) onFadeIn();
    return;
  }
  s.Append(eng::Tweens::Fade(*group, 0, duration)).AppendCallback([this, onFadeIn] { Finish(onFadeIn); });
}

void Black::FadeOutIn(float duration, Action onFadeOut, Action onFadeIn) {
  eng::ui::CanvasGroup* group = Begin(0);
  if (!group) {
    if (onFadeOut) onFadeOut();
    if (onFadeIn) onFadeIn();
    return;
  }
  // A duration of 0.6 gives 0.3 seconds to black, then onFadeOut, then 0.3 seconds back to clear.
  const float half = duration / 2;
  s.Append(eng::Tweens::Fade(*group, 1, half))
      .AppendCallback([onFadeOut] {
        // Runs from a copy because the callback may start another fade, which kills the sequence
        // holding this closure.
        Action out = onFadeOut;
        if (out) out();
      })
      .Append(eng::Tweens::Fade(*group, 0, half))
      .AppendCallback([this, onFadeIn] { Finish(onFadeIn); });
}

}  // namespace game
