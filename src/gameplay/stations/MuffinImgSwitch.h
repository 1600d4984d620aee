#pragma once
// A muffin picture of restaurant 1 that follows the upgrade level of the muffin base (item 0): when
// created it shows the sprite the picture sheet names for that level, from the "HallOneShop" atlas.
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"

namespace game {

class MuffinImgSwitch : public eng::Behaviour {
 public:
  ENG_OBJECT(MuffinImgSwitch, eng::Behaviour)

  static constexpr const char* kAtlas = "HallOneShop";
  // The picture sheet's entry that names the plated muffin.
  static constexpr size_t kSpriteEntry = 9;

  // Its own image, taken when created.
  eng::ui::Image* image() const { return image_.get(); }

 protected:
  void OnCreated() override;

 private:
  eng::Ref<eng::ui::Image> image_;
};

}  // namespace game
