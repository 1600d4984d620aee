#pragma once
// The screen base: every screen, board and dialog derives from it and overrides the page-stack and pool
// callbacks it needs (each empty here; overrides call the base). A screen may also declare a typed show
// handler, see UIShowArgs.h.
#include "engine/Component.h"
#include "ui/pool/IUIPoolBehaviour.h"
#include "ui/stack/IUIStackBehaviour.h"

namespace KelmUI {

class UIBehaviour : public eng::Behaviour, public IUIStackBehaviour, public game::IUIPoolBehaviour {
 public:
  ENG_OBJECT(UIBehaviour, eng::Behaviour)

  void OnUIClose() override {}
  void OnUISpawned() override {}
  void OnUIResume(bool /*fromCover*/) override {}
  void OnUIShow(const UIArgs& /*args*/) override {}
  void OnUIPause(bool /*cover*/) override {}
  void OnUIDespawn() override {}
};

}  // namespace KelmUI
