#pragma once
// Loads its picture's sprite by name, alone or out of an atlas (language folder first).
#include <string>

#include "engine/Component.h"
#include "engine/ui/Image.h"

namespace game {

class ImageSpriteReassign : public eng::Behaviour {
 public:
  ENG_OBJECT(ImageSpriteReassign, eng::Behaviour)
  std::string atlasPath;   // empty: spriteName is a sprite resource of its own
  std::string spriteName;  // resource path, or the name inside the atlas
  bool autoResize = false;
  eng::Ref<eng::ui::Image> image;  // its own element's picture when not set

  void OnCreated() override { ReAssign(); }
  void ReAssign();
};

}  // namespace game
