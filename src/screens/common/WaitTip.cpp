/*
 * Shows the busy indicator in two steps: Show activates the element while its group is still
 * transparent, and a routine fades it in after the delay. Hide, disabling and creation all go
 * through Reset, which leaves no routine or fade running.
 */
#include "screens/common/WaitTip.h"

#include "engine/Element.h"
#include "engine/ReflectionJson.h"
#include "engine/tween/Tweens.h"

namespace game {

ENG_REGISTER(WaitTip, "WaitTip") {
  t.Field("CanvasGroup", &WaitTip::CanvasGroup);
}

void WaitTip::OnCreated() {
  Singleton<WaitTip>::OnCreated();
  element().SetActive(false);
  // Hidden before it was ever enabled, so OnDisabled may not have run.
  Reset();
}

void WaitTip::OnDisabled() {
  Reset();
}

void WaitTip::Show() {
  element().SetActive(true);
  StartRoutine(ShowLater());
}

void WaitTip::Hide() {
  element().SetActive(false);
  Reset();
}

eng::Routine WaitTip::ShowLater() {
  co_await eng::RealSeconds{kShowDelay};
  element().SetActive(true);
  if (eng::ui::CanvasGroup* group = CanvasGroup.get()) eng::Tweens::Fade(*group, 1, kFadeTime).SetUnscaled();
}

void WaitTip::Reset() {
  StopAllRoutines();
  if (eng::ui::CanvasGroup* group = CanvasGroup.get()) {
    // The fade is killed before alpha is cleared, or it would go on raising it.
    eng::Tweens::Kill(group);
    group->alpha = 0;
  }
}

}  // namespace game
