#pragma once
// One page of a stack: its groups in order, the one that made the page first, the top of the page last.
#include <memory>
#include <vector>

#include "ui/stack/UIGroup.h"

namespace KelmUI {

class UIPage {
 public:
  std::vector<std::shared_ptr<UIGroup>> groups;

  bool empty() const { return groups.empty(); }
  const std::shared_ptr<UIGroup>& last() const { return groups.back(); }

  // Page-wide notifications, first group first; instances destroyed from outside are skipped.
  void SendBeenCover() const;  // OnUIPause(true)
  void SendDeCover() const;    // OnUIResume(true)
  void SetInstancesActive(bool active) const;
};

}  // namespace KelmUI
