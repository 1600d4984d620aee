#include "ui/audio/AutoAudioBtn.h"

#include "engine/ReflectionJson.h"
#include "ui/audio/AudioManager.h"

ENG_REGISTER(game::AutoAudioBtn, "AutoAudioBtn") {
  t.Field("AudioClipPath", &game::AutoAudioBtn::AudioClipPath);
}

namespace game {

void AutoAudioBtn::OnPointerClick(eng::ui::PointerEvent&) {
  AudioManager* manager = AudioManager::Ins();
  if (AudioPlayer* sfx = manager ? manager->SfxPlayer.get() : nullptr) sfx->Play(AudioClipPath);
}

}  // namespace game
