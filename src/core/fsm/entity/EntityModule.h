#pragma once
// Sorts entities into groups by kind, each group under a scene object named after its kind, and
// drives their hooks: OnInit then OnShow of every entity on the first tick, OnUpdate on every tick,
// OnHide and the destruction of the entity objects at shutdown.
#include <vector>

#include "core/base/OrderedMap.h"
#include "core/fsm/DunmarModule.h"
#include "core/fsm/entity/EntityGroup.h"
#include "core/fsm/entity/IEntityModule.h"
#include "engine/Object.h"

namespace Dunmar {

class EntityModule : public DunmarModule, public IEntityModule {
 public:
  using GroupTable = game::OrderedMap<EntityGroupType, eng::Ref<EntityGroup>>;

  // Every construction starts a new, empty group table shared by all instances.
  EntityModule();

  eng::Routine OnInit() override;
  void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
  void Shutdown() override;

  int AddEntity(EntityGroupType groupId, IEntity* entity) override;
  IEntity* GetEntity(int entityId) const override;
  EntityGroup* GetEntityGroup(EntityGroupType groupType) const override;

  bool initEntites() const { return initEntites_; }
  static int entityIndex() { return s_entityIndex; }

 private:
  static GroupTable& dicAllEntity();
  // The live entities, groups in table order, entities in each group's order.
  void Collect();

  static int s_entityIndex;
  bool initEntites_ = false;
  std::vector<EntityHandle> pass_;  // kept between ticks so a steady tick allocates nothing
};

}  // namespace Dunmar
