#pragma once
// The full-screen black overlay used for fades, placed in the scene and hidden while unused. Fades run on
// the unscaled clock: screens that fade in are often shown while a dialog holds the game at time scale 0.
#include <functional>

#include "core/singleton/Singleton.h"
#include "engine/Object.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Canvas.h"

namespace game {

class Black : public Singleton<Black> {
 public:
  ENG_OBJECT(Black, eng::Behaviour)
  using Action = std::function<void()>;

  eng::Ref<eng::ui::CanvasGroup> CanvasGroup;  // the overlay's opacity
  eng::Sequence s;                             // the running fade

  static Black* Ins() { return Singleton<Black>::Ins(); }

  // From opaque to clear over `duration` seconds, then hidden and `onFadeIn`. Replaces a running fade,
  // whose callbacks then never run.
  void FadeIn(float duration, Action onFadeIn = nullptr);
  // To black over half of `duration`, `onFadeOut`, back to clear over the other half, hidden, `onFadeIn`.
  void FadeOutIn(float duration, Action onFadeOut = nullptr, Action onFadeIn = nullptr);

 protected:
  void OnCreated() override;

 private:
  // Kills the running fade and shows the overlay at `alpha`; null when there is nothing to fade.
  eng::ui::CanvasGroup* Begin(float alpha);
  // Hides the overlay, then runs the callback (a copy: it may start another fade).
  void Finish(const Action& onDone);
};

}  // namespace game
