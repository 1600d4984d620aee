#pragma once
// Implemented by components that want to hear how their screen moves on a page stack. Only components on
// an instance's own element are told, in component order.
#include "ui/stack/UIShowArgs.h"

namespace KelmUI {

class IUIStackBehaviour {
 public:
  virtual ~IUIStackBehaviour() = default;
  // The group entered the stack; `args` are those given to Cover or Overlay.
  virtual void OnUIShow(const UIArgs& args) = 0;
  // The group is being closed; the instance is given back or destroyed right after.
  virtual void OnUIClose() = 0;
  // `cover`: a new page hid this one (the instance is deactivated right after); otherwise a group was
  // overlaid directly above and the instance stays visible.
  virtual void OnUIPause(bool cover) = 0;
  // `fromCover`: the covering page closed and this page is on top again (already reactivated);
  // otherwise the group directly above was closed.
  virtual void OnUIResume(bool fromCover) = 0;
};

}  // namespace KelmUI
