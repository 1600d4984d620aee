#pragma once
// Marks the root element of a screen for focus navigation: its items are grouped under it.
#include "engine/Component.h"

namespace game {

class FocusRoot : public eng::Behaviour {
 public:
  ENG_OBJECT(FocusRoot, eng::Behaviour)
  // Screens of a higher level win the focus over lower ones.
  int PriorityLevel = 0;
  // 0 keeps the screen's items to themselves; roots sharing a non-zero layer navigate as one set.
  int RootLayer = 0;
};

}  // namespace game
