#pragma once
// A pool for customer figures, placed in the level scene and held by nothing yet: exactly a UI pool,
// under a type of its own.
#include "ui/pool/UIPool.h"

namespace game {

class RolesPool : public UIPool {
 public:
  ENG_OBJECT(RolesPool, UIPool)
};

}  // namespace game
