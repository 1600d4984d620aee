#pragma once
#include <string>

namespace game {

// Declared for item tooling; no sheet fills it.
struct ItemLevelToContent {
  int upGradePrice = 0;
  int sellPrice = 0;
  std::string spriteName;
};

}  // namespace game
