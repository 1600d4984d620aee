#pragma once
// A focusable item whose search in a direction must not reach the items listed for it. An explicit
// neighbour is taken without clearing the first-focus mark.
#include <vector>

#include "ui/focus/FocusItem.h"

namespace game {

class FocusItemWithExcept : public FocusItem {
 public:
  ENG_OBJECT(FocusItemWithExcept, FocusItem)
  std::vector<eng::Ref<FocusItem>> LeftExcept;
  std::vector<eng::Ref<FocusItem>> RightExcept;
  std::vector<eng::Ref<FocusItem>> UpExcept;
  std::vector<eng::Ref<FocusItem>> DownExcept;

  FocusItem* Get(FocusDirType dir, const FocusItemList* candidates) override;

 private:
  const std::vector<eng::Ref<FocusItem>>& Except(FocusDirType dir) const;
};

}  // namespace game
