#pragma once
// Plays a sound on the effects player every time its element is shown.
#include <string>

#include "engine/Component.h"

namespace game {

class PlaySfxOnEnable : public eng::Behaviour {
 public:
  ENG_OBJECT(PlaySfxOnEnable, eng::Behaviour)
  std::string clip;

  void OnEnabled() override;
};

}  // namespace game
