/*
 * Plays clips through SDL_mixer, giving each started sound a fresh voice id tied to a reusable
 * mixer channel. Play finds or loads the chunk, claims a channel and records the pairing in two
 * tables; Stop, SetVolume and IsPlaying look the id up through Channel, which rejects ids whose
 * channel has moved on. Music uses the mixer's separate stream and keeps one file loaded. Two
 * flags set by the constructor tell the other methods whether the mixer may be called and the
 * destructor what to tear down.
 */
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Log.h"
#include "engine/audio/Audio.h"

namespace eng {

namespace {

constexpr const char* kTag = "Audio";
constexpr int kFirstChannels = 16;
constexpr int kMaxChannels = 64;

// Maps 0..1 to 0..MIX_MAX_VOLUME, rounding to nearest and clamping above 1: with a maximum of 128,
// 0.3 becomes 38 and 1.2 becomes 128.
int ToMix(float volume) {
  if (!(volume > 0)) return 0;  // also NaN
  return static_cast<int>(std::lround(std::min(volume, 1.f) * MIX_MAX_VOLUME));
}

}  // namespace

struct SdlAudio::Impl {
  // Kept apart from `open` because the subsystem can start and the device still fail to open; the
  // destructor then has only the former to undo.
  bool subsystem = false;
  bool open = false;
  // Failed loads are kept as null so a missing file is reported once, not on every play.
  std::unordered_map<std::string, Mix_Chunk*> chunks;
  // Mixer channels are reused, so a voice id is only honoured while its channel still plays it.
  std::vector<int> channelVoice;
  // The inverse of channelVoice; Play and Stop update both together.
  std::unordered_map<int, int> voiceChannel;
  int nextVoice = 1;
  Mix_Music* music = nullptr;
  std::string musicFile;

  // The cache owns the returned chunk, so callers must not free it. Clips with the same path share
  // one.
  Mix_Chunk* Chunk(const AudioClip& clip) {
    std::string file = clip.file().string();
    if (auto it = chunks.find(file); it != chunks.end()) return it->second;
    Mix_Chunk* c = nullptr;
    if (file.empty())
      Log::Error(kTag, "clip " + clip.name() + " names no file");
    else if (!(c = Mix_LoadWAV(file.c_str())))
      Log::Error(kTag, "cannot load " + file + ": " + Mix_GetError());
    chunks.emplace(std::move(file), c);
    return c;
  }

  // A free channel, adding channels up to the cap when all are busy.
  int FreeChannel() {
    int ch = Mix_GroupAvailable(-1);
    if (ch >= 0) return ch;
    // An argument of -1 only asks for the current count. Growth doubles it, 16 to 32 to 64, and at
    // the cap the caller gets -1.
    int n = Mix_AllocateChannels(-1);
    if (n >= kMaxChannels) return -1;
    Mix_AllocateChannels(std::min(n * 2, kMaxChannels));
    return Mix_GroupAvailable(-1);
  }

  // Both tables must agree before an id counts. A sound that ended by itself still resolves until
  // its channel is reused, which is why IsPlaying also asks the mixer.
  int Channel(int voice) const {
    auto it = voiceChannel.find(voice);
    if (it == voiceChannel.end()) return -1;
    int ch = it->second;
    return ch < static_cast<int>(channelVoice.size()) && channelVoice[ch] == voice ? ch : -1;
  }
};

SdlAudio::SdlAudio() : impl_(std::make_unique<Impl>()) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning(kTag, std::string("no audio (") + SDL_GetError() + "); sound is off");
    return;
  }
  impl_->subsystem = true;
  const int decoders = MIX_INIT_OGG | MIX_INIT_MP3;
  // Mix_Init returns the decoders that are ready, so both bits are tested. A missing one only
  // warns, and the device is opened regardless.
  if ((Mix_Init(decoders) & decoders) != decoders)
    Log::Warning(kTag, std::string("some sound decoders are missing: ") + Mix_GetError());
  if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    Log::Warning(kTag, std::string("cannot open the sound device (") + Mix_GetError() + "); sound is off");
    return;
  }
  impl_->open = true;
  Mix_AllocateChannels(kFirstChannels);
}

SdlAudio::~SdlAudio() {
  // Detaching comes first: it moves sources to the fallback and raises the generation, so none of
  // them calls into a destroyed backend.
  if (&Audio::Backend() == this) Audio::SetBackend(nullptr);
  if (impl_->open) {
    // Playback is halted before the chunks and music it reads are freed, and the mixer is closed
    // only after that.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [file, chunk] : impl_->chunks)
      if (chunk) Mix_FreeChunk(chunk);
    if (impl_->music) Mix_FreeMusic(impl_->music);
    Mix_CloseAudio();
  }
  if (impl_->subsystem) {
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

bool SdlAudio::opened() const {
  return impl_->open;
}

int SdlAudio::Play(const AudioClip& clip, float volume, bool loop) {
  if (!impl_->open) return 0;
  Mix_Chunk* chunk = impl_->Chunk(clip);
  if (!chunk) return 0;
  int ch = impl_->FreeChannel();
  if (ch < 0) {
    Log::Warning(kTag, "all " + std::to_string(kMaxChannels) + " channels busy; " + clip.name() + " dropped");
    return 0;
  }
  // Volume first: set after starting, the first buffer could mix at the channel's previous volume.
  Mix_Volume(ch, ToMix(volume));
  // The last argument counts repeats, so 0 plays once and -1 loops forever.
  if (Mix_PlayChannel(ch, chunk, loop ? -1 : 0) < 0) {
    Log::Error(kTag, "cannot play " + clip.file().string() + ": " + Mix_GetError());
    return 0;
  }
  int voice = impl_->nextVoice++;
  // Grows on demand: first use of channel 5 makes six entries, with 0 marking channels that have
  // no voice.
  if (static_cast<int>(impl_->channelVoice.size()) <= ch) impl_->channelVoice.resize(ch + 1, 0);
  // Voices that ended by themselves are forgotten here, when their channel is taken again, so
  // voiceChannel never outgrows the number of channels.
  if (int old = impl_->channelVoice[ch]) impl_->voiceChannel.erase(old);
  impl_->channelVoice[ch] = voice;
  impl_->voiceChannel[voice] = ch;
  return voice;
}

void SdlAudio::Stop(int voice) {
  int ch = impl_->Channel(voice);
  if (ch < 0) return;
  Mix_HaltChannel(ch);
  // With both entries cleared, a second Stop for this id finds no channel and cannot halt a later
  // sound there.
  impl_->channelVoice[ch] = 0;
  impl_->voiceChannel.erase(voice);
}

void SdlAudio::SetVolume(int voice, float volume) {
  int ch = impl_->Channel(voice);
  if (ch >= 0) Mix_Volume(ch, ToMix(volume));
}

bool SdlAudio::IsPlaying(int voice) {
  int ch = impl_->Channel(voice);
  return ch >= 0 && Mix_Playing(ch) != 0;
}

void SdlAudio::PlayMusic(const AudioClip& clip, float volume, bool loop) {
  if (!impl_->open) return;
  Mix_HaltMusic();
  std::string file = clip.file().string();
  // The same file restarts from the loaded music without reading it again.
  if (!impl_->music || impl_->musicFile != file) {
    if (impl_->music) Mix_FreeMusic(impl_->music);
    impl_->music = Mix_LoadMUS(file.c_str());
    // After a failure no name is remembered, so the next request tries the file again, unlike
    // chunks, whose failures are cached.
    impl_->musicFile = impl_->music ? file : std::string();
    if (!impl_->music) {
      Log::Error(kTag, "cannot load music " + file + ": " + Mix_GetError());
      return;
    }
  }
  Mix_VolumeMusic(ToMix(volume));
  if (Mix_PlayMusic(impl_->music, loop ? -1 : 0) != 0)
    Log::Error(kTag, "cannot play music " + file + ": " + Mix_GetError());
}

void SdlAudio::StopMusic() {
  if (impl_->open) Mix_HaltMusic();
}

void SdlAudio::SetMusicVolume(float volume) {
  if (impl_->open) Mix_VolumeMusic(ToMix(volume));
}

}  // namespace eng
