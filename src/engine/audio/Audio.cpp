/*
 * Routes every AudioSource to one process-wide current backend, with a recording NullAudio
 * standing in while none is set. A source holds plain integer voice ids, so it compares its stored
 * generation with the global one before using them and forgets them after a swap. Play and
 * PlayOnce first push pending volume changes to voices already sounding, then start the new one;
 * OnLateFrame makes the same push once a frame. Clips reach Resources through a loader registered
 * by extension, and constructing one reads at most a WAV header.
 */
#include "engine/audio/Audio.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <fstream>

#include "engine/Log.h"
#include "engine/ReflectionJson.h"
#include "engine/World.h"

namespace eng {

ENG_REGISTER(AudioClip, "AudioClip") {}

ENG_REGISTER(AudioSource, "AudioSource") {
  t.Field("clip", &AudioSource::clip)
      .Field("volume", &AudioSource::volume)
      .Field("loop", &AudioSource::loop)
      .Field("mute", &AudioSource::mute)
      .Field("playOnEnable", &AudioSource::playOnEnable)
      .Method("Play", &AudioSource::Play)
      .Method("Stop", &AudioSource::Stop);
}

namespace {

constexpr const char* kTag = "Audio";

// Little-endian whatever the host: the loop starts at the highest byte, so 10 B1 02 00 gives
// 0x0002B110, which is 176400. More than 4 bytes would not fit the result.
uint32_t ReadLE(const unsigned char* p, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}

// Seconds of a RIFF/WAVE file from its fmt and data chunks; 0 when the header is not understood.
float WavLength(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::array<unsigned char, 12> riff{};
  if (!in.read(reinterpret_cast<char*>(riff.data()), riff.size())) return 0;
  if (std::memcmp(riff.data(), "RIFF", 4) != 0 || std::memcmp(riff.data() + 8, "WAVE", 4) != 0) return 0;
  uint32_t byteRate = 0;
  std::array<unsigned char, 8> header{};
  // Walks the chunks until "data", skipping unknown ones. A "data" chunk that comes before "fmt "
  // finds byteRate still 0 and yields 0.
  while (in.read(reinterpret_cast<char*>(header.data()), header.size())) {
    uint32_t size = ReadLE(header.data() + 4, 4);
    if (std::memcmp(header.data(), "fmt ", 4) == 0 && size >= 16) {
      std::array<unsigned char, 16> fmt{};
      if (!in.read(reinterpret_cast<char*>(fmt.data()), fmt.size())) return 0;
      byteRate = ReadLE(fmt.data() + 8, 4);
      // Only the rest of the chunk is left to skip: an 18-byte fmt chunk leaves 2 bytes.
      size -= 16;
    } else if (std::memcmp(header.data(), "data", 4) == 0) {
      // The data size alone is enough, so no samples are read: 352800 bytes at 176400 bytes per
      // second is 2 seconds.
      return byteRate ? static_cast<float>(static_cast<double>(size) / byteRate) : 0;
    }
    // Chunks are padded to an even size.
    in.seekg(size + (size & 1), std::ios::cur);
  }
  return 0;
}

std::unique_ptr<Asset> LoadClip(const std::filesystem::path& file) {
  return std::make_unique<AudioClip>(file);
}

// Exists for the side effect of its initialiser, which runs during static initialisation, so
// RegisterLoader has to work that early.
[[maybe_unused]] const bool g_loaderRegistered = [] {
  Resources::RegisterLoader(AudioClip::StaticType(), {".ogg", ".wav", ".mp3"}, LoadClip);
  return true;
}();

// Generation starts at 1 and a source's own at 0, so the first CheckBackend of a source always
// synchronises.
struct AudioState {
  NullAudio fallback;
  IAudioBackend* backend = nullptr;
  uint64_t generation = 1;
};

AudioState& State() {
  static AudioState s;
  return s;
}

}  // namespace

// The extension is lowercased so ".WAV" is measured too; other formats keep length 0.
AudioClip::AudioClip(std::filesystem::path file) : file_(std::move(file)) {
  std::string ext = file_.extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (ext == ".wav") length_ = WavLength(file_);
}

// ---------------------------------------------------------------- NullAudio

int NullAudio::Play(const AudioClip& clip, float volume, bool loop) {
  // Ids count up from 1 and are not reused, which leaves 0 free to mean "no voice".
  int voice = nextVoice_++;
  playing_.insert(voice);
  // The log stores the clip's address, so an entry's clip pointer is only good while that clip
  // lives.
  log.push_back({"Play", &clip, voice, volume, loop});
  return voice;
}

void NullAudio::Stop(int voice) {
  // An unknown or already finished id erases nothing, yet the call is still logged.
  playing_.erase(voice);
  log.push_back({"Stop", nullptr, voice, 0, false});
}

void NullAudio::SetVolume(int voice, float volume) {
  log.push_back({"SetVolume", nullptr, voice, volume, false});
}

void NullAudio::PlayMusic(const AudioClip& clip, float volume, bool loop) {
  log.push_back({"PlayMusic", &clip, 0, volume, loop});
}

void NullAudio::StopMusic() {
  log.push_back({"StopMusic", nullptr, 0, 0, false});
}

void NullAudio::SetMusicVolume(float volume) {
  log.push_back({"SetMusicVolume", nullptr, 0, volume, false});
}

std::vector<NullAudio::Call> NullAudio::Calls(std::string_view op) const {
  std::vector<Call> out;
  for (const auto& c : log)
    if (c.op == op) out.push_back(c);
  return out;
}

// ---------------------------------------------------------------- Audio

void Audio::SetBackend(IAudioBackend* backend) {
  AudioState& s = State();
  // Setting the same backend again keeps the generation, so sources hold on to their voices.
  if (s.backend == backend) return;
  s.backend = backend;
  ++s.generation;
}

IAudioBackend& Audio::Backend() {
  AudioState& s = State();
  return s.backend ? *s.backend : s.fallback;
}

uint64_t Audio::BackendGeneration() {
  return State().generation;
}

// ---------------------------------------------------------------- AudioSource

bool AudioSource::CanPlay(const char* what) {
  if (activeAndEnabled()) return true;
  Log::Warning(kTag, std::string(what) + " ignored: " + DescribeObject(this) + " is not active");
  return false;
}

// Mute wins over everything and negative products become 0. There is no upper limit here: volume
// 0.8 at scale 1.5 passes 1.2 on to the backend.
float AudioSource::Effective(float scale) const {
  return mute ? 0.f : std::max(0.f, volume * scale);
}

// Const over mutable members, so that isPlaying can drop stale ids as well. Without this check,
// voice 3 of the old backend could stop or retune an unrelated voice 3 of the new one.
void AudioSource::CheckBackend() const {
  if (generation_ == Audio::BackendGeneration()) return;
  generation_ = Audio::BackendGeneration();
  main_ = 0;
  once_.clear();
}

void AudioSource::ApplyVolume() {
  CheckBackend();
  // Makes the per-frame call cheap when nothing changed. The new values are recorded even with no
  // voice sounding, since a new voice starts at the current volume anyway.
  if (volume == appliedVolume_ && mute == appliedMute_) return;
  appliedVolume_ = volume;
  appliedMute_ = mute;
  IAudioBackend& b = Audio::Backend();
  if (main_) b.SetVolume(main_, Effective(1));
  for (const Voice& v : once_) b.SetVolume(v.id, Effective(v.scale));
}

void AudioSource::Play() {
  if (!CanPlay("Play")) return;
  if (!clip) {
    Log::Warning(kTag, "Play ignored: " + DescribeObject(this) + " has no clip");
    return;
  }
  // Also runs CheckBackend, so main_ below is either 0 or an id of the current backend.
  ApplyVolume();
  IAudioBackend& b = Audio::Backend();
  if (main_) b.Stop(main_);
  // A failed start returns 0, which leaves the source with no main voice to stop or adjust later.
  main_ = b.Play(*clip, Effective(1), loop);
}

// A null clip is ignored silently, whereas Play logs a warning for a missing one.
void AudioSource::PlayOnce(AudioClip* c, float volumeScale) {
  if (!c || !CanPlay("PlayOnce")) return;
  ApplyVolume();
  IAudioBackend& b = Audio::Backend();
  // Finished one-shots are dropped here, so the list stays as short as what is sounding.
  std::erase_if(once_, [&b](const Voice& v) { return !b.IsPlaying(v.id); });
  // The scale is kept with the id so later changes can be recomputed: scale 0.5 sounds at 0.4
  // under volume 0.8 and moves to 0.3 when volume drops to 0.6.
  if (int id = b.Play(*c, Effective(volumeScale), false)) once_.push_back({id, volumeScale});
}

void AudioSource::Stop() {
  CheckBackend();
  IAudioBackend& b = Audio::Backend();
  if (main_) b.Stop(std::exchange(main_, 0));
  for (const Voice& v : once_) b.Stop(v.id);
  once_.clear();
}

bool AudioSource::isPlaying() const {
  CheckBackend();
  IAudioBackend& b = Audio::Backend();
  if (main_ && b.IsPlaying(main_)) return true;
  return std::any_of(once_.begin(), once_.end(), [&b](const Voice& v) { return b.IsPlaying(v.id); });
}

// Play tests activeAndEnabled, so the source must already count as active when this callback runs.
void AudioSource::OnEnabled() {
  if (playOnEnable) Play();
}

void AudioSource::OnDisabled() {
  Stop();
}

void AudioSource::OnLateFrame() {
  ApplyVolume();
}

}  // namespace eng
