/*
 * Extends the base Get with one more step: after the single set neighbour and before the search,
 * it walks a list of alternatives for the direction.
 */
#include "ui/focus/FocusItemMulti.h"

#include "engine/ReflectionJson.h"

ENG_REGISTER(game::FocusItemMulti, "FocusItemMulti") {
  t.Field("Lefts", &game::FocusItemMulti::Lefts);
  t.Field("Rights", &game::FocusItemMulti::Rights);
  t.Field("Ups", &game::FocusItemMulti::Ups);
  t.Field("Downs", &game::FocusItemMulti::Downs);
}

namespace game {

const std::vector<eng::Ref<FocusItem>>& FocusItemMulti::Alternatives(FocusDirType dir) const {
  switch (dir) {
    case FocusDirType::Left:
      return Lefts;
    case FocusDirType::Right:
      return Rights;
    case FocusDirType::Up:
      return Ups;
    case FocusDirType::Down:
      // Down shares the final return, which also satisfies the compiler for values outside the
      // enum; Get has turned those away before calling.
      break;
  }
  return Downs;
}

FocusItem* FocusItemMulti::Get(FocusDirType dir, const FocusItemList* candidates) {
  if (!candidates) return this;
  if (!ValidDir(dir)) {
    ReleaseFirst();
    return this;
  }
  if (Blocked(dir)) return this;
  if (FocusItem* n = ActiveNeighbour(dir)) {
    ReleaseFirst();
    return n;
  }
  if (const auto& alternatives = Alternatives(dir); !alternatives.empty()) {
    ReleaseFirst();
    // List order is priority: with an inactive first entry and an active second, the second is
    // taken. If none is active, the search below still runs.
    for (const auto& alt : alternatives)
      if (FocusItem* a = alt.get(); a && a->IsActive()) return a;
  }
  FocusItem* found = Search(DirVector(dir), *candidates);
  ReleaseFirst();
  return found ? found : this;
}

}  // namespace game
