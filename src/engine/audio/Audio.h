#pragma once
// Sound: clips (assets naming a sound file), a swappable backend that plays them, and the
// AudioSource behaviour game code and templates use. Tests run on NullAudio; the game on SdlAudio.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Resources.h"

namespace eng {

// A sound file (.ogg, .wav, .mp3), loaded through Resources. Decoding is left to the backend, so
// loading a clip costs nothing in headless runs.
class AudioClip : public Asset {
 public:
  ENG_OBJECT(AudioClip, Asset)
  explicit AudioClip(std::filesystem::path file = {});
  const std::filesystem::path& file() const { return file_; }
  // Seconds, read from the header for PCM WAV; 0 when not known.
  float length() const { return length_; }

 private:
  std::filesystem::path file_;
  float length_ = 0;
};

class IAudioBackend {
 public:
  virtual ~IAudioBackend() = default;
  // A voice id > 0, or 0 on failure. Volumes are 0..1.
  virtual int Play(const AudioClip& clip, float volume, bool loop) = 0;
  // Stale ids (finished, stopped, or from before a channel was reused) are ignored.
  virtual void Stop(int voice) = 0;
  virtual void SetVolume(int voice, float volume) = 0;
  virtual bool IsPlaying(int voice) = 0;
  // One music stream; playing another replaces it.
  virtual void PlayMusic(const AudioClip& clip, float volume, bool loop) = 0;
  virtual void StopMusic() = 0;
  virtual void SetMusicVolume(float volume) = 0;
};

// Plays nothing and records every command (queries are not recorded); voices play until stopped
// or until a test calls Finish.
class NullAudio : public IAudioBackend {
 public:
  struct Call {
    std::string op;  // "Play", "Stop", "SetVolume", "PlayMusic", "StopMusic", "SetMusicVolume"
    const AudioClip* clip = nullptr;
    int voice = 0;
    float volume = 0;
    bool loop = false;
  };
  std::vector<Call> log;

  int Play(const AudioClip& clip, float volume, bool loop) override;
  void Stop(int voice) override;
  void SetVolume(int voice, float volume) override;
  bool IsPlaying(int voice) override { return playing_.count(voice) != 0; }
  void PlayMusic(const AudioClip& clip, float volume, bool loop) override;
  void StopMusic() override;
  void SetMusicVolume(float volume) override;

  // The voice ends by itself, as a one-shot sound would.
  void Finish(int voice) { playing_.erase(voice); }
  size_t playingCount() const { return playing_.size(); }
  // The recorded calls with this op.
  std::vector<Call> Calls(std::string_view op) const;

 private:
  std::set<int> playing_;
  int nextVoice_ = 1;
};

// SDL_mixer. Without a usable sound device (as on a build machine) it logs once and stays silent;
// every call is then a harmless no-op. Decoded sounds are cached per file for the backend's life.
class SdlAudio : public IAudioBackend {
 public:
  SdlAudio();
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  // The device opened; false means silent.
  bool opened() const;

  int Play(const AudioClip& clip, float volume, bool loop) override;
  void Stop(int voice) override;
  void SetVolume(int voice, float volume) override;
  bool IsPlaying(int voice) override;
  void PlayMusic(const AudioClip& clip, float volume, bool loop) override;
  void StopMusic() override;
  void SetMusicVolume(float volume) override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

struct Audio {
  // Not owned; null goes back to the built-in NullAudio. Voices of the previous backend are
  // forgotten by their sources, never sent to the new one.
  static void SetBackend(IAudioBackend* backend);
  static IAudioBackend& Backend();
  // Changes with every SetBackend, so a voice id can be tied to the backend that made it.
  static uint64_t BackendGeneration();
};

// Plays its clip, and one-shot sounds over it. Volume and mute changes reach the playing voices
// by the end of the frame; disabling or destroying the source stops everything it started.
class AudioSource : public Behaviour {
 public:
  ENG_OBJECT(AudioSource, Behaviour)
  Ref<AudioClip> clip;
  float volume = 1;
  bool loop = false;
  bool mute = false;
  bool playOnEnable = false;

  // Restarts the clip; one-shots carry on. Needs the source active and enabled.
  void Play();
  // The clip and every one-shot.
  void Stop();
  // `c` once at volume * volumeScale, alongside whatever else plays.
  void PlayOnce(AudioClip* c, float volumeScale = 1);
  // The clip or any one-shot is still sounding.
  bool isPlaying() const;

  void OnEnabled() override;
  void OnDisabled() override;
  void OnLateFrame() override;

 private:
  struct Voice {
    int id = 0;
    float scale = 1;
  };
  bool CanPlay(const char* what);
  float Effective(float scale) const;
  // Drops voices of a replaced backend.
  void CheckBackend() const;
  void ApplyVolume();

  mutable int main_ = 0;
  mutable std::vector<Voice> once_;
  mutable uint64_t generation_ = 0;
  float appliedVolume_ = 1;
  bool appliedMute_ = false;
};

}  // namespace eng
