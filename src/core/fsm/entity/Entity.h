#pragma once
// Component base of entities; its hooks do nothing until a derived entity overrides them.
#include "core/fsm/entity/IEntity.h"
#include "engine/Component.h"

namespace Dunmar {

class Entity : public eng::Behaviour, public IEntity {
 public:
  ENG_OBJECT(Entity, eng::Behaviour)

  void OnUpdate(float /*elapseSeconds*/, float /*realElapseSeconds*/) override {}
  void OnShow() override {}
  void OnInit() override {}
  void OnHide() override {}
};

}  // namespace Dunmar
