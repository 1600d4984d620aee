/*
 * Answers an arrow key while leaving out the items listed for that direction. Get tries its exits
 * in a fixed order: no candidates, invalid direction, blocked direction, active explicit
 * neighbour, then a search over the filtered candidates. Returning this item means no move,
 * because FocusManager::Focus ignores the item that is already current.
 */
#include "ui/focus/FocusItemWithExcept.h"

#include "engine/ReflectionJson.h"

#include <algorithm>

ENG_REGISTER(game::FocusItemWithExcept, "FocusItemWithExcept") {
  t.Field("LeftExcept", &game::FocusItemWithExcept::LeftExcept);
  t.Field("RightExcept", &game::FocusItemWithExcept::RightExcept);
  t.Field("UpExcept", &game::FocusItemWithExcept::UpExcept);
  t.Field("DownExcept", &game::FocusItemWithExcept::DownExcept);
}

namespace game {

const std::vector<eng::Ref<FocusItem>>& FocusItemWithExcept::Except(FocusDirType dir) const {
  switch (dir) {
    case FocusDirType::Left:
      return LeftExcept;
    case FocusDirType::Right:
      return RightExcept;
    case FocusDirType::Up:
      return UpExcept;
    case FocusDirType::Down:
      break;
  }
  return DownExcept;
}

FocusItem* FocusItemWithExcept::Get(FocusDirType dir, const FocusItemList* candidates) {
  if (!candidates) return this;
  if (!ValidDir(dir)) {
    ReleaseFirst();
    return this;
  }
  if (Blocked(dir)) return this;
  if (FocusItem* n = ActiveNeighbour(dir)) return n;
  const auto& except = Except(dir);
  FocusItemList allowed;
  // A reference to a destroyed item reads as null and so excludes nothing.
  for (FocusItem* c : *candidates)
    if (std::none_of(except.begin(), except.end(),
                     [c](const eng::Ref<FocusItem>& e) { return e.get() == c; }))
      allowed.push_back(c);
  FocusItem* found = Search(DirVector(dir), allowed);
  ReleaseFirst();
  return found ? found : this;
}

}  // namespace game
