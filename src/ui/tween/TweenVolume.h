#pragma once
// Fades the volume of the element's audio source, which plays only while it is audible.
#include "engine/audio/Audio.h"
#include "ui/tween/UITweener.h"

namespace game {

class TweenVolume : public UITweener {
 public:
  ENG_OBJECT(TweenVolume, UITweener)
  float from = 1;
  float to = 1;

  // 0 without an audio source.
  float value();
  void set_value(float v);

  static TweenVolume* Begin(eng::Element& element, float duration, float targetVolume);
  void SetStartToCurrentValue() override { from = value(); }
  void SetEndToCurrentValue() override { to = value(); }

 protected:
  void OnUpdate(float factor, bool isFinished) override;

 private:
  eng::AudioSource* Source();
  eng::Ref<eng::AudioSource> mSource;
};

}  // namespace game
