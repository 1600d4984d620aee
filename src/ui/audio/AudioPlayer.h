#pragma once
// One of the audio manager's players (music, effects, voice): an audio source with a volume the plain
// preferences store keeps between runs. A silent player starts nothing.
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/audio/Audio.h"

namespace game {

class AudioPlayer : public eng::Behaviour {
 public:
  ENG_OBJECT(AudioPlayer, eng::Behaviour)

  // Sound assets go through the game's resource loader. Downloaded patches are not read yet, so this is
  // the plain resource folder; it is the one place to change once they are.
  struct UResources {
    static eng::AudioClip* Load(std::string_view path);
  };

  // Key of the volume in the plain preferences store; every player of a scene needs its own.
  std::string saveKey = "Vol";
  // The volume while nothing is saved under saveKey.
  float defalutVol = 1.0f;

  float Vol() const { return _vol; }
  // Applies the volume to the source and saves it under saveKey. Kept within 0..1.
  void SetVol(float value);
  eng::AudioSource* Source() const { return _source.get(); }

  // Nothing when the clip is missing or the volume is 0 or below. A looping source swaps its own clip and
  // restarts (music replaces music); any other source plays the clip once over what it plays.
  void Play(const std::string& clipPath);
  void Play(eng::AudioClip* clip);
  // The engine's source cannot hold a voice half-way, so this stops it.
  void Pause();

 protected:
  void OnCreated() override;

 private:
  float _vol = 1.0f;
  eng::Ref<eng::AudioSource> _source;
};

}  // namespace game
