/*
 * Chooses one sprite when the component is created: the hall's first item level selects a row of
 * picture names, one entry of that row names the sprite, and the atlas supplies it. A lookup that
 * fails ends the method early.
 */
#include "gameplay/stations/MuffinImgSwitch.h"

#include <string>
#include <vector>

#include "core/localization/LResources.h"
#include "core/sprites/Atlas.h"
#include "data/DataController.h"
#include "data/player/GlobalData.h"
#include "engine/Element.h"
#include "engine/Log.h"

namespace game {

ENG_REGISTER(MuffinImgSwitch, "MuffinImgSwitch") {}

namespace {
constexpr const char* kTag = "MuffinImgSwitch";
}

void MuffinImgSwitch::OnCreated() {
  image_ = eng::Ref<eng::ui::Image>(element().GetComponent<eng::ui::Image>());
  GlobalData* gd = GlobalData::Ins();
  DataController* dc = DataController::Ins();
  if (!image_ || !gd || !dc) return;

  // A picture that cannot be found keeps the sprite the scene gave it.
  const int hall = GlobalData::CurrentHall;
  const std::vector<int> levels = gd->GetCutHallItemLevelArr(hall);
  // An empty list or a first level below 1 counts as level 1: {} and {0, 3} both read row 1, {3}
  // reads row 3.
  const int level = levels.empty() || levels[0] < 1 ? 1 : levels[0];
  DataController::TextRows* const* rows = dc->ItemImgShowDict.find(hall);
  const std::vector<std::string>* names = rows && *rows ? (*rows)->find(level) : nullptr;
  // Entry 9 needs a row of at least ten names; a shorter one is refused here.
  if (!names || names->size() <= kSpriteEntry) {
    eng::Log::Warning(kTag, "restaurant " + std::to_string(hall) + " level " + std::to_string(level) +
                                " names no muffin picture");
    return;
  }
  const std::string& name = (*names)[kSpriteEntry];
  Atlas* atlas = LResources::Load<Atlas>(kAtlas);
  eng::Sprite* sprite = atlas ? atlas->GetSprite(name) : nullptr;
  if (!sprite) {
    eng::Log::Warning(kTag, std::string("no sprite \"") + name + "\" in " + kAtlas);
    return;
  }
  image_->sprite = eng::Ref<eng::Sprite>(sprite);
}

}  // namespace game
