#pragma once
// An editor drawing aid (a cube at the element); no behaviour while the game runs.
#include "engine/Component.h"

namespace HollinUtility {

class CubeGizmos : public eng::Behaviour {
 public:
  ENG_OBJECT(CubeGizmos, eng::Behaviour)
};

}  // namespace HollinUtility
