/*
 * Picks a sprite by name, directly or through an atlas, and puts it on an Image, using LResources
 * so that the current language's copy wins.
 */
#include "core/localization/ImageSpriteReassign.h"

#include "core/localization/LResources.h"
#include "core/sprites/Atlas.h"
#include "engine/Element.h"
#include "engine/ReflectionJson.h"

namespace game {

ENG_REGISTER(ImageSpriteReassign, "ImageSpriteReassign") {
  t.Field("atlasPath", &ImageSpriteReassign::atlasPath)
      .Field("spriteName", &ImageSpriteReassign::spriteName)
      .Field("autoResize", &ImageSpriteReassign::autoResize)
      .Field("image", &ImageSpriteReassign::image);
}

void ImageSpriteReassign::ReAssign() {
  // The picture found is kept in the field, so later calls skip the lookup.
  if (!image) image = eng::Ref<eng::ui::Image>(element().GetComponent<eng::ui::Image>());
  if (!image) return;
  eng::Sprite* sprite = nullptr;
  if (atlasPath.empty()) {
    sprite = LResources::Load<eng::Sprite>(spriteName);
  } else if (Atlas* atlas = LResources::Load<Atlas>(atlasPath)) {
    sprite = atlas->GetSprite(spriteName);
  }
  // Also runs after a failed load, replacing the earlier sprite with null.
  image->sprite = eng::Ref<eng::Sprite>(sprite);
  if (autoResize) image->SetNativeSize();
}

}  // namespace game
