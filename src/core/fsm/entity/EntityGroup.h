#pragma once
// The entities of one kind, under a scene object of their own. Enumerates (entity id, entity) in the
// order the entities were added.
#include <memory>
#include <string>

#include "core/base/OrderedMap.h"
#include "core/fsm/entity/EntityGroupType.h"
#include "core/fsm/entity/IEntity.h"
#include "engine/Component.h"
#include "engine/Object.h"

namespace Dunmar {

class Entity;

// An entity as a group holds it: reads as null once an entity that is an engine object is destroyed.
class EntityHandle {
 public:
  EntityHandle() = default;
  EntityHandle(IEntity* entity);
  IEntity* get() const { return (life_ && !life_->alive) ? nullptr : entity_; }
  IEntity* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  // The entity as an Entity component (null when it is another kind of entity, or gone).
  Entity* component() const;

 private:
  IEntity* entity_ = nullptr;
  std::shared_ptr<eng::LifeToken> life_;
};

class EntityGroup : public eng::Component {
 public:
  ENG_OBJECT(EntityGroup, eng::Component)
  using Table = game::OrderedMap<int, EntityHandle>;

  void OnInit(EntityGroupType groupId);
  // Records the entity under a new id, unique among all groups, and returns it; a missing entity is
  // refused with an error (0).
  int AddEntity(IEntity* entity);
  IEntity* GetEntity(int entityId) const;

  EntityGroupType groupId = EntityGroupType::Default;
  std::string groupName;

  Table& DicEntity() { return dicEntity_; }
  const Table& DicEntity() const { return dicEntity_; }
  void set_DicEntity(Table table) { dicEntity_ = std::move(table); }

  Table::iterator begin() { return dicEntity_.begin(); }
  Table::iterator end() { return dicEntity_.end(); }
  Table::const_iterator begin() const { return dicEntity_.begin(); }
  Table::const_iterator end() const { return dicEntity_.end(); }

 private:
  Table dicEntity_;
};

}  // namespace Dunmar
