#pragma once
// The element whose click the remote's Menu key triggers (the newest enabled one).
#include "engine/Component.h"

namespace game {

class FocusMenuItem : public eng::Behaviour {
 public:
  ENG_OBJECT(FocusMenuItem, eng::Behaviour)
  void OnDisabled() override;
  void OnEnabled() override;
  // Clicks its element.
  virtual void OnMenu();
};

}  // namespace game
