/*
 * Fades the screen in through the shared black overlay, on a show and on a return from cover;
 * without an overlay the error is logged and the screen stays usable.
 */
#include "screens/common/UIFadeIn.h"

#include "engine/Log.h"
#include "engine/ReflectionJson.h"
#include "screens/common/Black.h"

namespace game {

ENG_REGISTER(UIFadeIn, "UIFadeIn") {
  t.Field("onlyOnResume", &UIFadeIn::onlyOnResume);
}

void UIFadeIn::OnUIShow(const KelmUI::UIArgs& args) {
  UIBehaviour::OnUIShow(args);
  if (!onlyOnResume) Fade();
}

// onlyOnResume is not consulted here, as it silences the show alone.
void UIFadeIn::OnUIResume(bool fromCover) {
  UIBehaviour::OnUIResume(fromCover);
  if (fromCover) Fade();
}

void UIFadeIn::Fade() {
  Black* black = Black::Ins();
  if (!black) {
    eng::Log::Error("UIFadeIn", "no black overlay in the scene; the screen shows without fading in");
    return;
  }
  black->FadeIn(kDuration);
}

}  // namespace game
