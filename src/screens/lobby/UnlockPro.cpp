/*
 * Picks the badge of a restaurant button from the player's star total and the restaurant's item
 * levels. OnEnabled reads the total and settles whether the restaurant is open; OnFirstRun works
 * from those stored values, shows one of three state objects and fills in the progress text of a
 * locked restaurant.
 */
#include "screens/lobby/UnlockPro.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/base/Text.h"
#include "data/player/GlobalData.h"
#include "engine/Log.h"
#include "engine/ReflectionJson.h"
#include "engine/ui/Text.h"

namespace game {

ENG_REGISTER(UnlockPro, "UnlockPro") {
  t.Field("hallIndex", &UnlockPro::hallIndex)
      .Field("upgradeObj", &UnlockPro::upgradeObj)
      .Field("newObj", &UnlockPro::newObj)
      .Field("proObj", &UnlockPro::proObj)
      .Field("fullLevelObj", &UnlockPro::fullLevelObj);
}

namespace {

constexpr const char* kTag = "UnlockPro";

void SetShown(const eng::Ref<eng::Element>& e, bool shown) {
  if (eng::Element* el = e.get()) el->SetActive(shown);
}

}  // namespace

void UnlockPro::OnEnabled() {
  if (GlobalData* gd = GlobalData::Ins()) {
    cutOwnStarNum = gd->GetCutOwnStarNum();
  } else {
    eng::Log::Error(kTag, "no player state (GlobalData.Ins); the star total reads 0");
    cutOwnStarNum = 0;
  }
  // Compares against cutOwnStarNum, so it has to follow the read above. With 45 stars, restaurant
  // 2 (needs 30) is open and restaurant 3 (needs 60) is locked.
  isCutHallUnlock = IsShowUnlockPro(hallIndex);
}

void UnlockPro::OnFirstRun() {
  // Exactly one state is shown, whatever the scene left active.
  const bool full = isCutHallUnlock && IsShowFullStat();
  SetShown(fullLevelObj, full);
  SetShown(upgradeObj, isCutHallUnlock && !full);
  SetShown(proObj, !isCutHallUnlock);
  if (isCutHallUnlock) return;

  // A restaurant missing from the table counts as locked and so gets this far, but there is no
  // number to show for it.
  auto need = hallUnlockNum.find(hallIndex);
  if (need == hallUnlockNum.end()) {
    eng::Log::Error(kTag, "restaurant " + std::to_string(hallIndex) + " has no unlock threshold");
    return;
  }
  eng::Element* pro = proObj.get();
  eng::Element* textObj = pro ? pro->FindChild("Text") : nullptr;
  eng::ui::Text* text = textObj ? textObj->GetComponent<eng::ui::Text>() : nullptr;
  if (!text) {
    eng::Log::Error(kTag, "the lock of restaurant " + std::to_string(hallIndex) + " has no \"Text\" child");
    return;
  }
  // With 45 stars, restaurant 3 reads "45/60".
  text->text = Text::Format("{0}/{1}", cutOwnStarNum, need->second);
}

bool UnlockPro::IsShowFullStat() const {
  GlobalData* gd = GlobalData::Ins();
  if (!gd) return false;
  // No item levels at all means nothing is known about the restaurant, not that it is complete.
  const std::vector<int> levels = gd->GetCutHallItemLevelArr(hallIndex);
  // all_of is true for an empty list, hence the separate test. Levels 3, 3, 3 count as full; 3, 3,
  // 2 do not.
  return !levels.empty() && std::all_of(levels.begin(), levels.end(), [](int l) { return l > 2; });
}

// The threshold itself is enough: 30 stars open restaurant 2, 29 do not.
bool UnlockPro::IsShowUnlockPro(int index) const {
  auto need = hallUnlockNum.find(index);
  return need != hallUnlockNum.end() && cutOwnStarNum >= need->second;
}

}  // namespace game
