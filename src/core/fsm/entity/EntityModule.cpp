/*
 * Files entities into groups created on demand and runs their hooks from a snapshot. OnUpdate and
 * Shutdown first refill pass_ from the group table and then call hooks through that copy, so a
 * hook may add entities without disturbing the loop. The table is static, so all instances work on
 * the same groups.
 */
#include "core/fsm/entity/EntityModule.h"

#include "core/fsm/entity/Entity.h"
#include "engine/Element.h"

namespace Dunmar {

int EntityModule::s_entityIndex = 1;

EntityModule::GroupTable& EntityModule::dicAllEntity() {
  static GroupTable* table = new GroupTable();  // outlives every module and scene teardown
  return *table;
}

EntityModule::EntityModule() {
  dicAllEntity() = GroupTable();
}

eng::Routine EntityModule::OnInit() {
  co_await eng::NextFrame{};
}

int EntityModule::AddEntity(EntityGroupType groupId, IEntity* entity) {
  EntityGroup* group = GetEntityGroup(groupId);
  if (!group) {
    // A group whose object went with its scene is replaced in the same place of the table.
    eng::Element* object = eng::CreateElement(EntityGroupTypeName(groupId));
    group = object->AddComponent<EntityGroup>();
    group->OnInit(groupId);
    dicAllEntity().insert_or_assign(groupId, eng::Ref<EntityGroup>(group));
  }
  // A null entity gets 0 here, and the cast below then yields null, so nothing is reparented.
  int id = group->AddEntity(entity);
  if (auto* component = dynamic_cast<Entity*>(entity))
    component->element().SetParent(&group->element(), true);
  ++s_entityIndex;
  return id;
}

IEntity* EntityModule::GetEntity(int entityId) const {
  // Ids are unique across groups, so the first hit settles the search, even if its handle now
  // reads null.
  for (auto& [type, group] : dicAllEntity())
    if (group)
      if (const EntityHandle* h = group->DicEntity().find(entityId)) return h->get();
  return nullptr;
}

EntityGroup* EntityModule::GetEntityGroup(EntityGroupType groupType) const {
  const eng::Ref<EntityGroup>* group = dicAllEntity().find(groupType);
  return group ? group->get() : nullptr;
}

void EntityModule::Collect() {
  pass_.clear();
  for (auto& [type, group] : dicAllEntity())
    if (group)
      for (auto& [id, entity] : group->DicEntity())
        if (entity) pass_.push_back(entity);
}

void EntityModule::OnUpdate(float elapseSeconds, float realElapseSeconds) {
  // Entities added by a hook join the passes from the next tick on.
  Collect();
  if (!initEntites_) {
    initEntites_ = true;
    // OnInit finishes for the whole snapshot before the first OnShow. Each handle is tested again
    // in every loop because an earlier hook may have destroyed that entity.
    for (auto& entity : pass_)
      if (entity) entity->OnInit();
    for (auto& entity : pass_)
      if (entity) entity->OnShow();
  }
  for (auto& entity : pass_)
    if (entity) entity->OnUpdate(elapseSeconds, realElapseSeconds);
}

void EntityModule::Shutdown() {
  Collect();
  // OnHide runs for the whole snapshot before the loop below destroys the first object, so a hook
  // can still reach the other entities.
  for (auto& entity : pass_)
    if (entity) entity->OnHide();
  pass_.clear();
  for (auto& [type, group] : dicAllEntity()) {
    if (!group) continue;
    for (auto& [id, entity] : group->DicEntity())
      if (Entity* component = entity.component()) eng::Destroy(&component->element());
    group->DicEntity().clear();
  }
  dicAllEntity().clear();
}

}  // namespace Dunmar
