#pragma once
// Removes its element as soon as it is created (editor-only objects left in a scene).
#include "engine/Component.h"

namespace HollinUtility {

class DestroyOnAwake : public eng::Behaviour {
 public:
  ENG_OBJECT(DestroyOnAwake, eng::Behaviour)

 protected:
  void OnCreated() override;
};

}  // namespace HollinUtility
