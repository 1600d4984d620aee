/*
 * Turns a group kind into the text that names its group and scene object. A value without an
 * enumerator falls out of the switch and comes back as its number, so 9 gives "9".
 */
#include "core/fsm/entity/EntityGroupType.h"

namespace Dunmar {

std::string EntityGroupTypeName(EntityGroupType type) {
  switch (type) {
    case EntityGroupType::Default:
      return "Default";
    case EntityGroupType::Player:
      return "Player";
    case EntityGroupType::Monster:
      return "Monster";
    case EntityGroupType::Weapon:
      return "Weapon";
    case EntityGroupType::Effect:
      return "Effect";
    case EntityGroupType::Skill:
      return "Skill";
    case EntityGroupType::Scene:
      return "Scene";
    case EntityGroupType::Box:
      return "Box";
  }
  return std::to_string(static_cast<int>(type));
}

}  // namespace Dunmar
