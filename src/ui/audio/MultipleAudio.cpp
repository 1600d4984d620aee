#include "ui/audio/MultipleAudio.h"

#include <algorithm>

#include "engine/audio/Audio.h"
#include "ui/audio/AudioManager.h"
#include "ui/audio/AudioPlayer.h"

ENG_REGISTER(game::MultipleAudio, "MultipleAudio") {
  t.Method("AddOneAudio", &game::MultipleAudio::AddOneAudio)
      .Method("DestroyAudio", &game::MultipleAudio::DestroyAudio);
}

namespace game {

namespace {

constexpr float kRemoveDelay = 0.5f;

// By identity, even after the object is gone.
bool Same(const eng::Ref<eng::Element>& a, const eng::Ref<eng::Element>& b) {
  return a.token() && a.token() == b.token();
}

bool EffectsAudible() {
  AudioManager* manager = AudioManager::Ins();
  AudioPlayer* sfx = manager ? manager->SfxPlayer.get() : nullptr;
  return sfx && sfx->Vol() > 0.f;
}

}  // namespace

eng::Element* MultipleAudio::Registered(int comalIndex) const {
  auto it = audioDict.find(comalIndex);
  return it == audioDict.end() ? nullptr : it->second.get();
}

void MultipleAudio::AddOneAudio(int comalIndex, const std::string& clipPath) {
  eng::Element* e = eng::CreateElement(std::to_string(comalIndex), false, &element());
  auto* source = e->AddComponent<eng::AudioSource>();
  source->loop = false;
  source->playOnEnable = false;
  if (!Registered(comalIndex)) audioDict[comalIndex] = eng::Ref<eng::Element>(e);
  sounds_.push_back({comalIndex, eng::Ref<eng::Element>(e)});
  if (EffectsAudible()) source->PlayOnce(AudioPlayer::UResources::Load(clipPath));
}

void MultipleAudio::DestroyAudio(int comalIndex) {
  eng::Element* e = Registered(comalIndex);
  if (!e) return;
  if (auto* source = e->GetComponent<eng::AudioSource>()) source->Stop();
  eng::Ref<eng::Element> target(e);
  for (Sound& s : sounds_)
    if (Same(s.element, target)) s.removing = true;
  // The object itself is captured: a second DestroyAudio, or a sound registered under the id after this
  // one is gone, must not be removed by this call.
  Invoke([this, target] { Remove(target); }, kRemoveDelay);
}

void MultipleAudio::Remove(const eng::Ref<eng::Element>& target) {
  for (auto it = audioDict.begin(); it != audioDict.end();) {
    if (Same(it->second, target)) {
      it = audioDict.erase(it);
    } else {
      ++it;
    }
  }
  std::erase_if(sounds_, [&](const Sound& s) { return Same(s.element, target); });
  if (target) eng::Destroy(target.get());
}

void MultipleAudio::OnFrame() {
  // A sound that ended by itself (or never started) gives its id back, so the station's next sound is
  // registered and can be stopped.
  std::vector<eng::Ref<eng::Element>> done;
  for (const Sound& s : sounds_) {
    eng::Element* e = s.element.get();
    auto* source = e ? e->GetComponent<eng::AudioSource>() : nullptr;
    if (!s.removing && (!source || !source->isPlaying())) done.push_back(s.element);
  }
  for (const auto& e : done) Remove(e);
}

}  // namespace game
