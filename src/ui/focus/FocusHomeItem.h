#pragma once
// The element whose click the remote's Home key triggers (the newest enabled one).
#include "engine/Component.h"

namespace game {

class FocusHomeItem : public eng::Behaviour {
 public:
  ENG_OBJECT(FocusHomeItem, eng::Behaviour)
  void OnDisabled() override;
  void OnEnabled() override;
  // Clicks its element.
  virtual void OnHome();
};

}  // namespace game
