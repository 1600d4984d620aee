#include "ui/effects/ParticalSystemIgnoreTimeScale.h"

#include <algorithm>

#include "engine/Element.h"
#include "engine/ReflectionJson.h"
#include "engine/World.h"

namespace game {

ENG_REGISTER(ParticalSystemIgnoreTimeScale, "ParticalSystemIgnoreTimeScale") {
  t.Field("lastTime", &ParticalSystemIgnoreTimeScale::lastTime)
      .Field("particle", &ParticalSystemIgnoreTimeScale::particle);
}

void ParticalSystemIgnoreTimeScale::OnCreated() {
  particle = eng::Ref<eng::ParticleSystem>(element().GetComponent<eng::ParticleSystem>());
}

void ParticalSystemIgnoreTimeScale::OnEnabled() {
  // The systems step themselves each frame by the clock they are told to use; the real one is the
  // real time since the last frame, and switching clocks never restarts an effect.
  switched_.clear();
  std::vector<eng::ParticleSystem*> systems = element().FindAllInSubtree<eng::ParticleSystem>(true);
  if (particle && std::find(systems.begin(), systems.end(), particle.get()) == systems.end())
    systems.push_back(particle.get());
  for (eng::ParticleSystem* system : systems) {
    switched_.emplace_back(eng::Ref<eng::ParticleSystem>(system), system->unscaledTime);
    system->unscaledTime = true;
  }
}

void ParticalSystemIgnoreTimeScale::OnDisabled() {
  for (auto& [system, unscaled] : switched_)
    if (system) system->unscaledTime = unscaled;
  switched_.clear();
}

void ParticalSystemIgnoreTimeScale::OnFirstRun() {
  lastTime = eng::Time::realTime();
}

void ParticalSystemIgnoreTimeScale::OnFrame() {
  lastTime = eng::Time::realTime();
}

}  // namespace game
