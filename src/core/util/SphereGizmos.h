#pragma once
// An editor drawing aid (a sphere at the element); no behaviour while the game runs.
#include "engine/Component.h"

namespace HollinUtility {

class SphereGizmos : public eng::Behaviour {
 public:
  ENG_OBJECT(SphereGizmos, eng::Behaviour)
};

}  // namespace HollinUtility
