#pragma once
// A named sprite list ("Task", "HallOneShop", ...) over one of the engine's sprite atlases: loaded from
// the same "*.atlas.json" file, it finds sprites by name with the first sprite of a name winning.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/Atlas.h"

namespace game {

class Atlas : public eng::Asset {
 public:
  ENG_OBJECT(Atlas, eng::Asset)

  // The packed atlas the sprites come from; the lookup does not use it.
  eng::Ref<eng::SpriteAtlas> SpriteAtlas;
  // Parallel lists: SpriteNames[i] names Sprites[i] (null entries are logged and skipped).
  std::vector<eng::Sprite*> Sprites;
  std::vector<std::string> SpriteNames;

  // Null when there is no sprite of that name.
  eng::Sprite* GetSprite(std::string_view spriteName);
  // (Re)builds the name map; done on load and on first lookup.
  void Setup();

 private:
  bool built_ = false;
  std::unordered_map<std::string, eng::Sprite*> dics_;
};

}  // namespace game
