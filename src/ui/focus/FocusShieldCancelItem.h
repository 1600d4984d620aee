#pragma once
// While one is enabled, Back only clicks a cancel handler of the screen that holds the focus.
#include "engine/Component.h"

namespace game {

class FocusShieldCancelItem : public eng::Behaviour {
 public:
  ENG_OBJECT(FocusShieldCancelItem, eng::Behaviour)
  void OnDisabled() override;
  void OnEnabled() override;
};

}  // namespace game
