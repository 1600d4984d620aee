#pragma once
// Carried by a screen template: the screen comes in out of black, through the scene's black overlay,
// when shown (unless `onlyOnResume`) and when it comes back from being covered.
#include "ui/stack/UIBehaviour.h"

namespace game {

class UIFadeIn : public KelmUI::UIBehaviour {
 public:
  ENG_OBJECT(UIFadeIn, KelmUI::UIBehaviour)

  static constexpr float kDuration = 0.5f;

  bool onlyOnResume = false;

  void OnUIShow(const KelmUI::UIArgs& args) override;
  void OnUIResume(bool fromCover) override;

 private:
  static void Fade();
};

}  // namespace game
