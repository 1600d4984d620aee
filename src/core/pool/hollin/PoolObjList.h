#pragma once
// The instances of one template in a pool: handed out, or waiting for reuse. An instance is in at most
// one of the two.
#include <vector>

#include "core/pool/PoolTemplate.h"
#include "engine/Element.h"
#include "engine/Math.h"

namespace HollinUtility {

class PoolObjList {
 public:
  // A waiting instance moved to the placement, or a new root copy there. Waiting instances destroyed
  // from outside are skipped with an error. Null when the template cannot be built.
  eng::Element* Spawn(const game::PoolTemplate& tmpl, const eng::Vec3& position, const eng::Quat& rotation);
  // Moves a handed-out instance to the waiting ones and deactivates it.
  void Despawn(eng::Element& instance);
  // Drops an instance from both sets without touching it.
  void Forget(const eng::Ref<eng::Element>& instance);
  void Clean(bool destroy);

  const std::vector<eng::Ref<eng::Element>>& Spawned() const { return spawned_; }
  const std::vector<eng::Ref<eng::Element>>& Despawned() const { return despawned_; }

 private:
  std::vector<eng::Ref<eng::Element>> spawned_;
  std::vector<eng::Ref<eng::Element>> despawned_;  // taken from the front, oldest first
};

}  // namespace HollinUtility
