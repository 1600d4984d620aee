#pragma once
// Carried by a screen template: every tween component on the screen's element replays from its start
// each time the screen is shown, so a pooled screen animates again.
#include "ui/stack/UIBehaviour.h"

namespace game {

class TweenOnUIShow : public KelmUI::UIBehaviour {
 public:
  ENG_OBJECT(TweenOnUIShow, KelmUI::UIBehaviour)

  void OnUIShow(const KelmUI::UIArgs& args) override;
};

}  // namespace game
