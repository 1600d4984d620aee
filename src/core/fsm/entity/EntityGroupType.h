#pragma once
// The kinds of entity group.
#include <string>

namespace Dunmar {

enum class EntityGroupType : int {
  Default = 0,
  Player = 1,
  Monster = 2,
  Weapon = 3,
  Effect = 4,
  Skill = 5,
  Scene = 6,
  Box = 7
};

// The enumerator's name ("Player"), or the number for a value without one.
std::string EntityGroupTypeName(EntityGroupType type);

}  // namespace Dunmar
