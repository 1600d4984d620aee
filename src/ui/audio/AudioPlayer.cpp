#include "ui/audio/AudioPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/Element.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/ReflectionJson.h"
#include "engine/Resources.h"

ENG_REGISTER(game::AudioPlayer, "AudioPlayer") {
  t.Field("saveKey", &game::AudioPlayer::saveKey)
      .Field("defalutVol", &game::AudioPlayer::defalutVol)
      .Property("Vol", &game::AudioPlayer::Vol, &game::AudioPlayer::SetVol)
      .Method("Play", static_cast<void (game::AudioPlayer::*)(const std::string&)>(&game::AudioPlayer::Play))
      .Method("Pause", &game::AudioPlayer::Pause);
}

namespace game {

namespace {

constexpr const char* kTag = "AudioPlayer";

// The preferences file can be edited by hand: a volume outside 0..1 is brought back into range.
float ValidVolume(float v, float fallback, const std::string& what) {
  if (!std::isfinite(v)) {
    eng::Log::Warning(kTag, what + " is not a number; using " + std::to_string(fallback));
    return fallback;
  }
  if (v < 0.f || v > 1.f) {
    eng::Log::Warning(kTag, what + " " + std::to_string(v) + " is outside 0..1");
    return std::clamp(v, 0.f, 1.f);
  }
  return v;
}

}  // namespace

eng::AudioClip* AudioPlayer::UResources::Load(std::string_view path) {
  return eng::Resources::Load<eng::AudioClip>(path);
}

void AudioPlayer::OnCreated() {
  _source = eng::Ref<eng::AudioSource>(element().GetComponent<eng::AudioSource>());
  if (!_source) eng::Log::Error(kTag, "no AudioSource on " + element().Path() + "; it stays silent");
  const float fallback = ValidVolume(defalutVol, 1.f, "default volume of \"" + saveKey + "\"");
  _vol = ValidVolume(eng::PlayerPrefs::GetFloat(saveKey, fallback), fallback,
                     "saved volume \"" + saveKey + "\"");
  if (eng::AudioSource* s = _source.get()) s->volume = _vol;
}

void AudioPlayer::SetVol(float value) {
  if (!std::isfinite(value)) {
    eng::Log::Warning(kTag, "volume of \"" + saveKey + "\" ignored: not a number");
    return;
  }
  _vol = std::clamp(value, 0.f, 1.f);
  if (eng::AudioSource* s = _source.get()) s->volume = _vol;
  eng::PlayerPrefs::SetFloat(saveKey, _vol);
}

void AudioPlayer::Play(const std::string& clipPath) {
  // A silent player does not even load the clip.
  if (_vol <= 0.f) return;
  Play(UResources::Load(clipPath));
}

void AudioPlayer::Play(eng::AudioClip* clip) {
  eng::AudioSource* s = _source.get();
  if (!clip || _vol <= 0.f || !s) return;
  if (s->loop) {
    s->Stop();
    s->clip = eng::Ref<eng::AudioClip>(clip);
    s->Play();
  } else {
    s->PlayOnce(clip);
  }
}

void AudioPlayer::Pause() {
  if (eng::AudioSource* s = _source.get()) s->Stop();
}

}  // namespace game
