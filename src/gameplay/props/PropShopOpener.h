#pragma once
// Opens the props shop over the current scene's page, as the shop screen itself does wherever it is
// called from: its backdrop and template on the scene's UI module. The level scene places one for its
// prop buttons.
#include "engine/Object.h"
#include "gameplay/props/IPropShop.h"

namespace game {

class PropShopOpener : public IPropShop {
 public:
  ENG_OBJECT(PropShopOpener, IPropShop)

  static constexpr const char* kBackdrop = "UI/AlphaBGBlock";
  static constexpr const char* kShop = "UI/ShopDialog";

  void ShowShop() override;
};

}  // namespace game
