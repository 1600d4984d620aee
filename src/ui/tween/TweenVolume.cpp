/*
 * Blends the volume linearly and, after each write, enables or disables the audio source by the
 * result. All access goes through a lookup that caches the source; when there is none it logs an
 * error and disables the tween.
 */
#include "ui/tween/TweenVolume.h"

#include "engine/Log.h"
#include "engine/ReflectionJson.h"
#include "engine/World.h"

ENG_REGISTER(game::TweenVolume, "TweenVolume") {
  t.Field("from", &game::TweenVolume::from);
  t.Field("to", &game::TweenVolume::to);
}

namespace game {

eng::AudioSource* TweenVolume::Source() {
  if (!mSource) {
    mSource = element().GetComponent<eng::AudioSource>();
    if (!mSource) {
      eng::Log::Error(eng::DescribeObject(this), "TweenVolume needs an AudioSource to work with");
      set_enabled(false);
    }
  }
  return mSource.get();
}

float TweenVolume::value() {
  auto* s = Source();
  return s ? s->volume : 0.f;
}

void TweenVolume::set_value(float v) {
  if (auto* s = Source()) s->volume = v;
}

void TweenVolume::OnUpdate(float factor, bool) {
  set_value((1.f - factor) * from + to * factor);
  // At 0.01 or below the source is off: a fade from 0 to 1 switches it on just past factor 0.01.
  if (auto* s = mSource.get()) s->set_enabled(s->volume > 0.01f);
}

TweenVolume* TweenVolume::Begin(eng::Element& element, float duration, float targetVolume) {
  auto* comp = Prepare<TweenVolume>(element, duration);
  // Without a source this read gives 0 and disables the tween that Prepare has just enabled.
  comp->from = comp->value();
  comp->to = targetVolume;
  comp->EndIfInstant();
  return comp;
}

}  // namespace game
