#pragma once
#include <map>

#include "data/ItemLevelToContent.h"

namespace game {

// Declared for item tooling; no sheet fills it.
struct ItemToItemStruct {
  int itemID = 0;
  std::map<int, ItemLevelToContent> levels;  // item level -> content

  ItemToItemStruct() = default;
  explicit ItemToItemStruct(int id) : itemID(id) {}
};

}  // namespace game
