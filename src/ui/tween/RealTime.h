#pragma once
// The unscaled clock: it keeps running while the game's time scale is 0.
#include "engine/World.h"

namespace game {

class RealTime {
 public:
  // Unscaled seconds since the game started.
  static float time() { return static_cast<float>(eng::Time::realTime()); }
  // Unscaled length of the last frame.
  static float deltaTime() { return eng::Time::unscaledDelta(); }
};

}  // namespace game
