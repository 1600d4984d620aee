#pragma once
// A focusable item with alternative neighbours per direction: the first of them that exists and is
// active is taken before the search.
#include <vector>

#include "ui/focus/FocusItem.h"

namespace game {

class FocusItemMulti : public FocusItem {
 public:
  ENG_OBJECT(FocusItemMulti, FocusItem)
  std::vector<eng::Ref<FocusItem>> Lefts;
  std::vector<eng::Ref<FocusItem>> Rights;
  std::vector<eng::Ref<FocusItem>> Ups;
  std::vector<eng::Ref<FocusItem>> Downs;

  FocusItem* Get(FocusDirType dir, const FocusItemList* candidates) override;

 private:
  const std::vector<eng::Ref<FocusItem>>& Alternatives(FocusDirType dir) const;
};

}  // namespace game
