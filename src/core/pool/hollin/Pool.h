#pragma once
// A general pool component: hands out copies of templates at a placement and takes them back for
// reuse, optionally hanging them under its own element and telling their IPoolObject component.
#include <memory>
#include <unordered_map>

#include "core/pool/PoolTemplate.h"
#include "core/pool/hollin/PoolObjList.h"
#include "engine/Component.h"
#include "engine/Element.h"
#include "engine/Math.h"

namespace HollinUtility {

class Pool : public eng::Behaviour {
 public:
  ENG_OBJECT(Pool, eng::Behaviour)

  bool _asParentWhenSpawn = true;     // hang handed-out instances under this element
  bool _asParentAfterDespawn = true;  // hang returned instances under this element
  bool _sendPoolMsg = false;          // call IPoolObject on spawn and despawn

  // An active instance at the origin (or the placement given); null (logged) without a template.
  eng::Element* Spawn(const game::PoolTemplate& tmpl);
  eng::Element* Spawn(const game::PoolTemplate& tmpl, const eng::Vec3& position);
  eng::Element* Spawn(const game::PoolTemplate& tmpl, const eng::Vec3& position, const eng::Quat& rotation);
  // Takes one instance back. A null one throws std::invalid_argument; one this pool did not hand out is
  // logged and destroyed; one destroyed from outside is only forgotten.
  void Despawn(const eng::Ref<eng::Element>& instance);
  // Takes back every handed-out instance of the template; throws std::invalid_argument for a template
  // this pool never spawned.
  void DespawnAll(const game::PoolTemplate& tmpl);
  // Forgets every instance, destroying them all when `destroy`.
  void Clean(bool destroy);

  const PoolObjList* ListOf(const game::PoolTemplate& tmpl) const;

 protected:
  // Subclasses that extend creation call this.
  void OnCreated() override;

 private:
  struct TemplateEntry {
    game::PoolTemplate tmpl;
    std::shared_ptr<PoolObjList> list;
  };
  struct InstanceEntry {
    eng::Ref<eng::Element> instance;
    std::shared_ptr<PoolObjList> list;
  };
  std::unordered_map<const eng::Object*, TemplateEntry> _prefabToList;
  std::unordered_map<const eng::Element*, InstanceEntry> _insToList;
};

}  // namespace HollinUtility
