#pragma once
// One live screen instance on a page stack: the template it came from, the instance, its own canvas and
// the stack-aware components of its own element, taken once when the item is made.
#include <vector>

#include "core/pool/PoolTemplate.h"
#include "engine/Element.h"
#include "engine/Object.h"
#include "engine/ui/Canvas.h"
#include "ui/stack/IUIStackBehaviour.h"
#include "ui/stack/UIShowArgs.h"

namespace KelmUI {

class UIItem {
 public:
  struct StackBehaviour {
    eng::Ref<eng::Component> component;  // tells whether the behaviour below still exists
    IUIStackBehaviour* behaviour = nullptr;
  };

  UIItem(game::PoolTemplate tmpl, eng::Element* instance, eng::ui::Canvas* canvas);

  game::PoolTemplate Template;
  eng::Ref<eng::Element> Instance;
  eng::Ref<eng::ui::Canvas> InstanceCanvas;  // null when the stack makes no per-object canvases
  std::vector<StackBehaviour> UiStackBehaviours;

  // The instance exists and is not on its way out; notifications skip items that are not.
  bool alive() const;

  // OnUIShow, then the typed show handler, behaviour by behaviour. A handler that does not accept the
  // arguments throws eng::ArgumentMismatch; the behaviours after it are not told.
  void SendEnterStack(const UIArgs& args) const;
  void SendLeaveStack() const;   // OnUIClose
  void SendBeenCover() const;    // OnUIPause(true)
  void SendBeenOverlay() const;  // OnUIPause(false)
  void SendDeCover() const;      // OnUIResume(true)
  void SendDeOverlay() const;    // OnUIResume(false)
};

}  // namespace KelmUI
