#pragma once
// Gives a button its click sound on the effects player. Reacts to the click, not the press, so the
// remote's OK key (which sends the click) sounds the same as a tap.
#include <string>

#include "engine/Component.h"
#include "engine/ui/Events.h"

namespace game {

class AutoAudioBtn : public eng::Behaviour, public eng::ui::IPointerClick {
 public:
  ENG_OBJECT(AutoAudioBtn, eng::Behaviour)
  std::string AudioClipPath = "Audio/btndown";

  void OnPointerClick(eng::ui::PointerEvent& e) override;
};

}  // namespace game
