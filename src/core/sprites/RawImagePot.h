#pragma once
// A raw image that can put itself back to its preset pixel size.
#include "engine/ui/Image.h"

namespace game {

class RawImagePot : public eng::ui::RawImage {
 public:
  ENG_OBJECT(RawImagePot, eng::ui::RawImage)
  eng::Vec2 OriginSize{100, 100};

  // Stops stretching with the parent (upper anchor := lower anchor) and takes OriginSize.
  void SetOriginSize();
};

}  // namespace game
