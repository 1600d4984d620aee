#pragma once
// The entity module as its users see it.
#include "core/fsm/entity/EntityGroupType.h"
#include "core/fsm/entity/IEntity.h"

namespace Dunmar {

class EntityGroup;

class IEntityModule {
 public:
  virtual ~IEntityModule() = default;
  // Returns the id the entity's group gave it (0 when it was refused).
  virtual int AddEntity(EntityGroupType groupId, IEntity* entity) = 0;
  virtual IEntity* GetEntity(int entityId) const = 0;
  virtual EntityGroup* GetEntityGroup(EntityGroupType groupType) const = 0;
};

}  // namespace Dunmar
