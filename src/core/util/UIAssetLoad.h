#pragma once
#include <array>
#include <string>
#include <vector>

namespace eng {
class Template;
}

namespace game {

// The dish templates of the four restaurants and a few pictures, named by template path in the
// resource "UIAssetLoad" and loaded only when first asked for.
class UIAssetLoad {
 public:
  std::string Muffin, Maple, MayoAndStraw, Mayonnaise, MapleAndCheese, Juice;
  std::array<std::vector<std::string>, 4> ResFood;  // restaurants 1..4, dishes by position from 0
  std::string DiamondImg, CoinImg, DishesImg, GoodImg;

  // Null (logged) when the resource is missing or not a JSON object.
  static UIAssetLoad* uiAssetLoader();

  // Dish `index` of restaurant `hall` (1..4); null when out of range or absent.
  eng::Template* ResFoodTemplate(int hall, int index) const;
  eng::Template* Load(const std::string& path) const;
};

}  // namespace game
