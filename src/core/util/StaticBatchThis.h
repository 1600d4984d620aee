#pragma once
// Marks static meshes for batching. Our renderer draws sprites and UI, which it already batches, so
// there is nothing to combine.
#include "engine/Component.h"

namespace HollinUtility {

class StaticBatchThis : public eng::Behaviour {
 public:
  ENG_OBJECT(StaticBatchThis, eng::Behaviour)
};

}  // namespace HollinUtility
