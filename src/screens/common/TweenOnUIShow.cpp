/*
 * Restarts the tweeners of its own element at each show; the rewind comes first, as one that has
 * already run would otherwise stand at its end.
 */
#include "screens/common/TweenOnUIShow.h"

#include "engine/Element.h"
#include "ui/tween/UITweener.h"

namespace game {

ENG_REGISTER(TweenOnUIShow, "TweenOnUIShow") {}

void TweenOnUIShow::OnUIShow(const KelmUI::UIArgs& args) {
  UIBehaviour::OnUIShow(args);
  for (UITweener* tween : element().GetComponents<UITweener>()) {
    tween->ResetToBeginning();
    tween->PlayForward();
  }
}

}  // namespace game
