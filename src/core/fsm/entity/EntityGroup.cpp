/*
 * Hands out entity ids and keeps each group's table from id to entity handle.
 */
#include "core/fsm/entity/EntityGroup.h"

#include "core/fsm/entity/Entity.h"
#include "engine/Log.h"

ENG_REGISTER(Dunmar::EntityGroup, "Dunmar.EntityGroup") {}

namespace Dunmar {

namespace {
// Shared by all groups and incremented before use, so the first id is 1 and 0 stays free to mean
// refused.
int g_lastEntityId = 0;
}

EntityHandle::EntityHandle(IEntity* entity) : entity_(entity) {
  // An entity that is not an engine object gets no token, so its handle never turns null by
  // itself.
  if (auto* object = dynamic_cast<eng::Object*>(entity)) life_ = object->lifeToken();
}

Entity* EntityHandle::component() const {
  return dynamic_cast<Entity*>(get());
}

void EntityGroup::OnInit(EntityGroupType id) {
  groupId = id;
  groupName = EntityGroupTypeName(id);
  dicEntity_ = Table();
}

int EntityGroup::AddEntity(IEntity* entity) {
  if (!entity) {
    eng::Log::Error("EntityGroup", "group " + groupName + " was handed a missing entity; not added");
    return 0;
  }
  int id = ++g_lastEntityId;
  dicEntity_.emplace(id, EntityHandle(entity));
  return id;
}

IEntity* EntityGroup::GetEntity(int entityId) const {
  const EntityHandle* h = dicEntity_.find(entityId);
  return h ? h->get() : nullptr;
}

}  // namespace Dunmar
