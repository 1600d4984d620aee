#pragma once
// Carried by a dialog template: the dialog slides in from above to where the template placed it. The
// slide runs on the unscaled clock, as many dialogs open with the game held at time scale 0.
#include "engine/tween/Tween.h"
#include "ui/stack/UIBehaviour.h"

namespace game {

class DialogTween : public KelmUI::UIBehaviour {
 public:
  ENG_OBJECT(DialogTween, KelmUI::UIBehaviour)

  static constexpr float kStartY = 1500.f;
  static constexpr float kDuration = 0.2f;

  void OnUIShow(const KelmUI::UIArgs& args) override;

 private:
  eng::Tween slide_;
};

}  // namespace game
