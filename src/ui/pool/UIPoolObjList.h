#pragma once
// The instances of one template in a UI pool: those handed out, in hand-out order, and the free ones,
// oldest first.
#include <deque>
#include <vector>

#include "core/pool/PoolTemplate.h"
#include "engine/Element.h"
#include "engine/Object.h"

namespace game {

class UIPoolObjList {
 public:
  // The longest-free instance, or a new copy of the template under `parent`; null when the template
  // cannot be built. Free instances destroyed from outside are skipped with an error.
  eng::Element* Spawn(const PoolTemplate& tmpl, eng::Element* parent);
  // Forgets a handed-out instance; unless `destroy`, it becomes free for reuse.
  void Despawn(const eng::Ref<eng::Element>& instance, bool destroy);
  // Forgets everything, destroying every instance first when `destroy`.
  void Clean(bool destroy);

  const std::vector<eng::Ref<eng::Element>>& spawned() const { return _spawned; }
  const std::deque<eng::Ref<eng::Element>>& despawned() const { return _despawned; }

 private:
  std::vector<eng::Ref<eng::Element>> _spawned;
  std::deque<eng::Ref<eng::Element>> _despawned;
};

}  // namespace game
