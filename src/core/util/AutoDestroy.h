#pragma once
// Destroys its element a while after it starts, on game time or, when asked, on real time (so that it
// also goes while the game is paused at time scale 0).
#include "engine/Component.h"

namespace HollinUtility {

class AutoDestroy : public eng::Behaviour {
 public:
  ENG_OBJECT(AutoDestroy, eng::Behaviour)
  float delay = 5;
  bool ignoreTimeScale = false;

  void OnFirstRun() override;
};

}  // namespace HollinUtility
