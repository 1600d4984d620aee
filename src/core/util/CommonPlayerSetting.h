#pragma once
// Application settings a scene asks for when it is created: the target frame rate and whether the
// screen may dim and sleep. The screen setting needs a window and does nothing headless.
#include "engine/Component.h"

namespace HollinUtility {

class CommonPlayerSetting : public eng::Behaviour {
 public:
  ENG_OBJECT(CommonPlayerSetting, eng::Behaviour)
  int targetFrameRate = 60;
  bool neverSleep = true;

 protected:
  void OnCreated() override;
};

}  // namespace HollinUtility
