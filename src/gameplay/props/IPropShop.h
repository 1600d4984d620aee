#pragma once
// What the level's prop buttons need of the props shop: to open it over the level when a prop has run
// out. The shop screen lives above the level's pieces, so it is reached through this component, which
// the level scene places and the prop buttons reference.
#include "engine/Component.h"
#include "engine/Object.h"

namespace game {

class IPropShop : public eng::Behaviour {
 public:
  ENG_OBJECT(IPropShop, eng::Behaviour)
  virtual void ShowShop() = 0;
};

}  // namespace game
