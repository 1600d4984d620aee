#pragma once
// Shows its element only while focus navigation is on (checked each time it is enabled).
#include "engine/Component.h"

namespace game {

class EnableOnFocusable : public eng::Behaviour {
 public:
  ENG_OBJECT(EnableOnFocusable, eng::Behaviour)
  void OnEnabled() override;
};

}  // namespace game
