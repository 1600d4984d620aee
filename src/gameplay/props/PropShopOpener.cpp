/*
 * Stacks the shop's backdrop and then its dialog on the scene's UI module, or logs an error and
 * opens nothing without one.
 */
#include "gameplay/props/PropShopOpener.h"

#include "data/player/GlobalData.h"
#include "engine/Log.h"
#include "ui/stack/UIMod.h"

namespace game {

ENG_REGISTER(PropShopOpener, "PropShopOpener") {}

void PropShopOpener::ShowShop() {
  KelmUI::UIMod<void>* mod = GlobalData::GetCutUiMod();
  if (!mod) {
    eng::Log::Error("PropShopOpener", "no UI module in this scene; the props shop cannot open");
    return;
  }
  mod->Overlay({kBackdrop, kShop});
}

}  // namespace game
