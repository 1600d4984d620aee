#pragma once
// The element whose click closes or backs out of its screen: Back releases click the newest one.
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "ui/focus/FocusRoot.h"

namespace game {

class FocusCancelItem : public eng::Behaviour {
 public:
  ENG_OBJECT(FocusCancelItem, eng::Behaviour)
  // Its screen's root; found two frames after it is enabled when not set.
  eng::Ref<FocusRoot> Root;

  // Clicks its element while clicks are allowed.
  virtual void OnBackUp();
  // The nearest root on its element or above, unless one is set.
  virtual void FindRoot();
  virtual void OnBackDown() {}

  void OnDisabled() override;
  void OnEnabled() override;

 private:
  eng::Routine FindRootLater();
};

}  // namespace game
