#pragma once
#include <string>

namespace eng {
class Sprite;
}

namespace game {

// The two station-timer pictures, named by the resource "Asset/AssetManager" and loaded on first use.
class AssetManager {
 public:
  std::string cookingTimerImgPath;
  std::string cookFinishTimerImgPath;

  eng::Sprite* cookingTimerImg() const;
  eng::Sprite* cookFinishTimerImg() const;

  // Null (after logging) when the resource is missing or unreadable.
  static AssetManager* GetUiAssetManager();
};

}  // namespace game
