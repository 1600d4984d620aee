#include "core/util/CommonPlayerSetting.h"

#include "engine/ReflectionJson.h"

#include <SDL.h>

namespace HollinUtility {

ENG_REGISTER(CommonPlayerSetting, "HollinUtility.CommonPlayerSetting") {
  t.Field("targetFrameRate", &CommonPlayerSetting::targetFrameRate)
      .Field("neverSleep", &CommonPlayerSetting::neverSleep);
}

void CommonPlayerSetting::OnCreated() {
  // The frame rate is the program loop's (vsync in a window, a fixed 60 headless); the engine has no
  // target to set, so `targetFrameRate` is only kept.
  if (neverSleep && SDL_WasInit(SDL_INIT_VIDEO) != 0) SDL_DisableScreenSaver();
}

}  // namespace HollinUtility
