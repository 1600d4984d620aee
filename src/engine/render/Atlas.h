#pragma once
// Sprite atlases (".atlas.json" beside their picture) and sprites made from whole pictures.
// An atlas file: {"format":1, "texture":"common.png", "sprites":{"panel":{"rect":[x,y,w,h],
// "pivot":[0.5,0.5], "border":[l,b,r,t], "pixelsPerUnit":100}}}. Rects are in pixels measured from the
// picture's top-left corner, as image editors show them; the texture path is relative to the atlas file.
// Sprites are then addressed as "UI/Atlas/common#panel".
#include <map>
#include <memory>
#include <string>

#include "engine/render/Texture.h"

namespace eng {

class SpriteAtlas : public Asset {
 public:
  ENG_OBJECT(SpriteAtlas, Asset)
  Ref<Texture> texture;
  Sprite* Get(std::string_view name) const;
  Sprite* Add(const std::string& name);
  size_t count() const { return sprites_.size(); }

  // Parses an atlas document; null (with a logged error) when it is unusable.
  static std::unique_ptr<SpriteAtlas> FromJson(const nlohmann::json& doc, const std::filesystem::path& folder,
                                               const std::string& source);

 private:
  std::unique_ptr<Texture> owned_;
  std::map<std::string, std::unique_ptr<Sprite>, std::less<>> sprites_;
};

}  // namespace eng
