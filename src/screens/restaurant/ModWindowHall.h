#pragma once
// The level scene's module for the cooking board of the current restaurant.
#include "ui/stack/UIMod.h"

namespace game {

class ModWindowHall : public KelmUI::UIMod<ModWindowHall> {
 public:
  ENG_OBJECT(ModWindowHall, KelmUI::UIMod<ModWindowHall>)
};

}  // namespace game
