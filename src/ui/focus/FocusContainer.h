#pragma once
// The items registered under one focus root, in registration order.
#include <vector>

#include "engine/Object.h"

namespace game {

class FocusItem;
class FocusRoot;

struct FocusContainer {
  // Null for items that registered without a root; `Root.raw()` keeps the identity once it is gone.
  eng::Ref<FocusRoot> Root;
  std::vector<eng::Ref<FocusItem>> Items;
};

}  // namespace game
