#pragma once
// The prop shop: sells props for diamonds. The shop screen lists ShopPropThemes and buys a row through
// GetPropById; the bought props live in the player state's counters, so the module keeps no state.
#include <functional>
#include <string>
#include <vector>

#include "core/singleton/Singleton.h"
#include "data/meta/IMod.h"
#include "data/meta/ShopPropTheme.h"
#include "engine/Reflection.h"

namespace game {

class ModShop : public Singleton<ModShop>, public IMod {
 public:
  ENG_OBJECT(ModShop, Singleton<ModShop>)

  static constexpr int kPropKinds = 8;

  static ModShop* Ins() { return Singleton<ModShop>::Ins(); }

  // Joined by the toast service and the level's prop buttons when they arrive. Without a toast the
  // text goes to the log; without prop buttons nothing is refreshed.
  inline static std::function<void(const std::string& text)> TipHook;
  inline static std::function<void()> LevelPropsRefreshHook;

  std::vector<ShopPropTheme> ShopPropThemes;
  // Prop name keys by prop id; the shop screen fills it each time it is shown.
  std::vector<std::string> PropName;

  // Buys `num` props of kind `productId` (0 super cooker, 1 double income, 2 quick cook, 3 magic
  // dessert, 4 magic candy, 5 extra choice, 6 extra time, 7 extra three customers) for `price`
  // diamonds, with a toast either way. An unknown id is logged and costs nothing.
  void GetPropById(int productId, int num, int price);

  void Load() override {}
  void Save() override {}
};

}  // namespace game
