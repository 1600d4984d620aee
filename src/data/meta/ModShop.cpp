/*
 * Carries out a prop purchase paid in diamonds. A request passes the id check, the player-state
 * check and the balance check in turn, and the diamonds and the stock change only after all three.
 * The toast and the level's prop buttons are reached through hooks, which may be unset.
 */
#include "data/meta/ModShop.h"

#include <array>

#include "core/localization/LocalizedUtil.h"
#include "data/player/GlobalData.h"
#include "engine/Log.h"
#include "engine/ReflectionJson.h"
#include "engine/World.h"

namespace game {

ENG_REGISTER(ModShop, "ModShop") {
  t.Field("ShopPropThemes", &ModShop::ShopPropThemes).Field("PropName", &ModShop::PropName);
}

namespace {

constexpr const char* kTag = "ModShop";

// Shop ids follow the shop's own order, not the player state's.
constexpr std::array<GlobalData::Prop, ModShop::kPropKinds> kPropOfShopId = {
    GlobalData::SuperCooker, GlobalData::IncomeDouble, GlobalData::QuickCook, GlobalData::MagicDessert,
    GlobalData::MagicCandy,  GlobalData::ExtraChoice,  GlobalData::ExtraTime, GlobalData::ExtraThreeCustomer,
};

// Takes a localization key, not finished text; the translation happens here, before the hook or
// the log gets it.
void ShowTip(const char* key) {
  const std::string text = LocalizedUtil::T(key);
  if (ModShop::TipHook)
    ModShop::TipHook(text);
  else
    eng::Log::Info(kTag, text);
}

// False while there is no world or no active scene, so a purchase made then skips the button
// refresh.
bool InLevel() {
  const eng::World* world = eng::World::CurrentOrNull();
  const eng::Scene* scene = world ? world->activeScene() : nullptr;
  return scene && scene->name() == "Restaurant";
}

}  // namespace

void ModShop::GetPropById(int productId, int num, int price) {
  if (productId < 0 || productId >= kPropKinds) {
    eng::Log::Error(kTag, "no prop with shop id " + std::to_string(productId));
    return;
  }
  GlobalData* gd = GlobalData::Ins();
  if (!gd) {
    eng::Log::Error(kTag, "no player state to buy prop " + std::to_string(productId) + " with");
    return;
  }
  // A balance equal to the price is enough: 50 diamonds buy a row priced 50 and leave 0.
  if (gd->DiamondNum() < price) {
    ShowTip("No_enough_diamond");
    return;
  }
  gd->SetDiamondNum(gd->DiamondNum() - price);
  // The id check above keeps this index inside the table; shop id 3, for example, becomes
  // MagicDessert.
  const GlobalData::Prop prop = kPropOfShopId[static_cast<size_t>(productId)];
  gd->SetPropNum(prop, gd->PropNum(prop) + num);
  if ((prop == GlobalData::MagicDessert || prop == GlobalData::MagicCandy) && InLevel() &&
      LevelPropsRefreshHook)
    LevelPropsRefreshHook();
  ShowTip("Successful_purchase_of_props");
}

}  // namespace game
