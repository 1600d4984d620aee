#pragma once
// The game's sound: the music, effects and voice players and the stations' sounds, reached through
// AudioManager::Ins(). Sounds are named by resource path ("Audio/btndown").
#include <string>
#include <vector>

#include "core/singleton/Singleton.h"
#include "engine/Object.h"
#include "ui/audio/AudioPlayer.h"
#include "ui/audio/MultipleAudio.h"

namespace game {

class AudioManager : public Singleton<AudioManager> {
 public:
  ENG_OBJECT(AudioManager, Singleton<AudioManager>)

  eng::Ref<AudioPlayer> MusicPlayer;  // looping source
  eng::Ref<AudioPlayer> SfxPlayer;    // one-shot source
  eng::Ref<AudioPlayer> VoicePlayer;  // follows the effects switch of the settings
  eng::Ref<game::MultipleAudio> MultipleAudio;
  // Music paths that PlayRandomMusic picks from.
  std::vector<std::string> MusicList;
  // The music was at full volume when a video started.
  bool musicIsOn = false;

  // One path of MusicList, uniformly at random, on the music player; nothing when the list is empty.
  void PlayRandomMusic();
  // Around a video: full music is saved as 0 before and restored to 1 (with new music) after.
  void VideoPlayStart();
  void VideoPlayCancel();
};

}  // namespace game
