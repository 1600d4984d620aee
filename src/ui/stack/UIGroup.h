#pragma once
// What one Cover or Overlay made: its items in order, the "Group" container they sit under (when the
// stack makes one) and the owning stack. Callers keep the handle to pass to UIStack::BackTo later.
#include <memory>
#include <vector>

#include "core/pool/PoolTemplate.h"
#include "engine/Element.h"
#include "engine/Object.h"
#include "ui/stack/UIItem.h"
#include "ui/stack/UIShowArgs.h"

namespace KelmUI {

class UIStack;

class UIGroup {
 public:
  // Builds the group on `stack`: the container, then an item per template in order. Templates that
  // cannot be built are left out (the pool logs why).
  UIGroup(UIStack& stack, const std::vector<game::PoolTemplate>& templates);
  UIGroup(const UIGroup&) = delete;
  UIGroup& operator=(const UIGroup&) = delete;

  // ---- the list of items ----
  size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  const UIItem& operator[](size_t i) const { return items_[i]; }
  std::vector<UIItem>::const_iterator begin() const { return items_.begin(); }
  std::vector<UIItem>::const_iterator end() const { return items_.end(); }

  eng::Ref<eng::Element> groupObject;  // the container, or null
  eng::Ref<UIStack> Stack;

  // Gives every instance back to the stack's pool (destroyed when `destroy`), then destroys the container.
  void Despawn(bool destroy);
  // Makes a fresh instance of every item from its template, under the container.
  void Spawn();
  // Activates or deactivates every instance that still exists.
  void SetInstancesActive(bool active) const;

  // Group-wide notifications; items whose instance was destroyed from outside are skipped.
  void SendEnterStack(const UIArgs& args) const;
  void SendLeaveStack() const;
  void SendBeenOverlay() const;
  void SendDeOverlay() const;
  void SendBeenCover() const;
  void SendDeCover() const;

 private:
  template <class F>
  void EachItem(F f) const {
    // By index: a callback may re-spawn the group, which rebuilds the list.
    for (size_t i = 0; i < items_.size(); ++i) f(items_[i]);
  }
  std::vector<UIItem> items_;
};

}  // namespace KelmUI
