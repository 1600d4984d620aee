#include "ui/audio/AudioManager.h"

#include "engine/Random.h"
#include "engine/ReflectionJson.h"

ENG_REGISTER(game::AudioManager, "AudioManager") {
  t.Field("MusicPlayer", &game::AudioManager::MusicPlayer)
      .Field("SfxPlayer", &game::AudioManager::SfxPlayer)
      .Field("VoicePlayer", &game::AudioManager::VoicePlayer)
      .Field("MultipleAudio", &game::AudioManager::MultipleAudio)
      .Field("MusicList", &game::AudioManager::MusicList)
      .Field("musicIsOn", &game::AudioManager::musicIsOn)
      .Method("PlayRandomMusic", &game::AudioManager::PlayRandomMusic)
      .Method("VideoPlayStart", &game::AudioManager::VideoPlayStart)
      .Method("VideoPlayCancel", &game::AudioManager::VideoPlayCancel);
}

namespace game {

void AudioManager::PlayRandomMusic() {
  AudioPlayer* music = MusicPlayer.get();
  if (!music || MusicList.empty()) return;
  const int pick = eng::Random::Range(0, static_cast<int>(MusicList.size()));
  music->Play(MusicList[static_cast<size_t>(pick)]);
}

void AudioManager::VideoPlayStart() {
  AudioPlayer* music = MusicPlayer.get();
  if (!music) return;
  if (music->Vol() < 1.f) {
    musicIsOn = false;
  } else {
    musicIsOn = true;
    music->SetVol(0.f);
  }
}

void AudioManager::VideoPlayCancel() {
  AudioPlayer* music = MusicPlayer.get();
  if (!music || !musicIsOn) return;
  music->SetVol(1.f);
  PlayRandomMusic();
}

}  // namespace game
