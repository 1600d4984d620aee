#pragma once
// A page stack: pages of groups of screen instances, on an element that carries a canvas. Cover hides
// the top page and pushes a new one; Overlay adds a group on the top page; Back closes the top group;
// BackTo closes groups until a given one is on top. Screens hear every move through IUIStackBehaviour,
// and each instance gets a canvas of its own sorted above the one before it, so nothing is moved in the
// hierarchy to change what is in front. There is no modal logic here: a dialog that must block what lies
// beneath comes in a group whose first template is a full-screen backdrop.
#include <memory>
#include <optional>
#include <vector>

#include "core/pool/PoolTemplate.h"
#include "engine/ui/Canvas.h"
#include "ui/pool/UIPool.h"
#include "ui/stack/UIGroup.h"
#include "ui/stack/UIItem.h"
#include "ui/stack/UIPage.h"
#include "ui/stack/UIShowArgs.h"

namespace KelmUI {

class UIStack : public game::UIPool {
 public:
  ENG_OBJECT(UIStack, game::UIPool)

  // ---- settings (scene data) ----
  bool CreateGroupObject = true;      // a "Group" container element per group
  bool CreateCanvasPerObject = true;  // a canvas per instance, ordered by UpdateCanvasOrder
  int CanvasSortOffset = 20;          // sorting-order step between consecutive visible items

  // The canvas on the stack's own element, taken when the component is created.
  eng::Ref<eng::ui::Canvas> ThisCanvas;

  // Last in, first out; between operations every page holds at least one group.
  const std::vector<std::shared_ptr<UIPage>>& Pages() const { return pages_; }
  // The top page's last group, or null on an empty stack.
  std::shared_ptr<UIGroup> TopGroup() const;

  // A new page holding one group of the templates, in order, over the current page (which stays on the
  // stack, hidden). `destroyBefore` is not used. A missing template is logged and nothing changes (null
  // is returned). Throws eng::ArgumentMismatch when a typed show handler does not accept `args`.
  std::shared_ptr<UIGroup> Cover(const std::vector<game::PoolTemplate>& templates, bool destroyBefore,
                                 const UIArgs& args = {});
  // A new group on the top page; what lies beneath stays visible. Missing templates and handler
  // mismatches as for Cover.
  std::shared_ptr<UIGroup> Overlay(const std::vector<game::PoolTemplate>& templates, const UIArgs& args = {});
  // Closes the top group: `destroy` destroys its instances, otherwise the pool keeps them for reuse.
  void Back(bool destroy);
  // Back on a module that may not exist (logged when it does not).
  static void Back(UIStack* stack, bool destroy);
  // Closes groups from the top until `group` is the top group. A group on no page of this stack closes
  // everything.
  void BackTo(const std::shared_ptr<UIGroup>& group, bool destroy);
  // Re-applies the canvas order to the top page.
  void UpdateCanvasOrder();
  // Spawns one item under `parent` (the group's container, or null to stay under the stack).
  std::optional<UIItem> TemplateToUIItem(const game::PoolTemplate& tmpl, eng::Element* parent);

 protected:
  // Subclasses that extend creation call this first.
  void OnCreated() override;
  // A group has been built and is about to join its page.
  virtual void OnUIGroupCreated(const std::shared_ptr<UIGroup>& /*uiGroup*/) {}

 private:
  bool TemplatesExist(const std::vector<game::PoolTemplate>& templates, const char* operation) const;
  std::shared_ptr<UIGroup> MakeGroup(const std::vector<game::PoolTemplate>& templates);
  void RemovePage(const std::shared_ptr<UIPage>& page);
  // Closes one group that has already left its page.
  static void Close(const std::shared_ptr<UIGroup>& group, bool destroy);

  std::vector<std::shared_ptr<UIPage>> pages_;
};

}  // namespace KelmUI
