#pragma once
// Keeps a particle effect (its own system and those below it) moving on real time, so it plays on
// while a dialog holds the game's time scale at 0. Each system goes back to its own clock when the
// component is switched off.
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/render/Particles.h"

namespace game {

class ParticalSystemIgnoreTimeScale : public eng::Behaviour {
 public:
  ENG_OBJECT(ParticalSystemIgnoreTimeScale, eng::Behaviour)

  // Real seconds since start when the effect was last advanced.
  double lastTime = 0;
  // The particle system of its own element, taken when created.
  eng::Ref<eng::ParticleSystem> particle;

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnFirstRun() override;
  void OnFrame() override;

 private:
  // The systems switched to real time, with the clock each had before.
  std::vector<std::pair<eng::Ref<eng::ParticleSystem>, bool>> switched_;
};

}  // namespace game
