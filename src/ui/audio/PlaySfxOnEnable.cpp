#include "ui/audio/PlaySfxOnEnable.h"

#include "engine/ReflectionJson.h"
#include "ui/audio/AudioManager.h"

ENG_REGISTER(game::PlaySfxOnEnable, "PlaySfxOnEnable") {
  t.Field("clip", &game::PlaySfxOnEnable::clip);
}

namespace game {

void PlaySfxOnEnable::OnEnabled() {
  AudioManager* manager = AudioManager::Ins();
  if (AudioPlayer* sfx = manager ? manager->SfxPlayer.get() : nullptr) sfx->Play(clip);
}

}  // namespace game
