#pragma once
// Shows its element only while focus navigation is off (checked each time it is enabled).
#include "engine/Component.h"

namespace game {

class DisableOnFocusable : public eng::Behaviour {
 public:
  ENG_OBJECT(DisableOnFocusable, eng::Behaviour)
  void OnEnabled() override;
};

}  // namespace game
