/*
 * Passes stack events on to the components of one screen instance that implement
 * IUIStackBehaviour. The constructor collects them once; each send walks a copy of that list and
 * checks every component again just before its call, since a callback may destroy components or
 * the item itself. Close, pause and resume share one helper, while entering has its own loop
 * because it also binds typed arguments.
 */
#include "ui/stack/UIItem.h"

#include <string>

#include "engine/World.h"

namespace KelmUI {

namespace {

// An object already marked for destruction counts as gone, though its pointer is still non-null.
bool Exists(const eng::Object* o) {
  return o && !o->destroyPending();
}

// Calls into screen code are guarded, so one failing screen leaves the stack's books straight.
template <class F>
void Notify(const UIItem& item, const char* hook, F call) {
  if (!item.alive()) return;
  // Copied: a callback may close the item's own group, which releases the item.
  const std::vector<UIItem::StackBehaviour> behaviours = item.UiStackBehaviours;
  // From here on `item` must not be read: it may no longer exist after the first callback.
  for (const UIItem::StackBehaviour& b : behaviours) {
    if (!Exists(b.component.get())) continue;
    eng::GuardedCall([&] { return std::string(hook) + " of " + eng::DescribeObject(b.component.get()); },
                     [&] { call(*b.behaviour); });
  }
}

}  // namespace

UIItem::UIItem(game::PoolTemplate tmpl, eng::Element* instance, eng::ui::Canvas* canvas)
    : Template(std::move(tmpl)), Instance(instance), InstanceCanvas(canvas) {
  if (!instance) return;
  // The cast yields the component whose Ref tracks the interface pointer's lifetime; an
  // implementer that is not a Component is left out.
  for (IUIStackBehaviour* b : instance->GetComponents<IUIStackBehaviour>())
    if (auto* c = dynamic_cast<eng::Component*>(b))
      UiStackBehaviours.push_back({eng::Ref<eng::Component>(c), b});
}

bool UIItem::alive() const {
  return Exists(Instance.get());
}

void UIItem::SendEnterStack(const UIArgs& args) const {
  if (!alive()) return;
  const std::vector<StackBehaviour> behaviours = UiStackBehaviours;
  for (const StackBehaviour& b : behaviours) {
    eng::Component* c = b.component.get();
    if (!Exists(c)) continue;
    eng::GuardedCall([&] { return "OnUIShow of " + eng::DescribeObject(c); },
                     [&] { b.behaviour->OnUIShow(args); });
    c = b.component.get();  // OnUIShow may have destroyed it
    if (!Exists(c)) continue;
    // The binder converts the arguments outside the guard and only the call it returns is guarded.
    // A handler with two parameters shown with one argument therefore throws here, after OnUIShow
    // has run.
    if (const UIShowArgs::Binder* handler = UIShowArgs::Find(*c)) {
      std::function<void()> call = (*handler)(*c, args);  // a mismatch goes to the caller
      eng::GuardedCall([&] { return "OnUIShowArgs of " + eng::DescribeObject(c); }, call);
    }
  }
}

void UIItem::SendLeaveStack() const {
  Notify(*this, "OnUIClose", [](IUIStackBehaviour& b) { b.OnUIClose(); });
}

void UIItem::SendBeenCover() const {
  Notify(*this, "OnUIPause", [](IUIStackBehaviour& b) { b.OnUIPause(true); });
}

void UIItem::SendBeenOverlay() const {
  Notify(*this, "OnUIPause", [](IUIStackBehaviour& b) { b.OnUIPause(false); });
}

void UIItem::SendDeCover() const {
  Notify(*this, "OnUIResume", [](IUIStackBehaviour& b) { b.OnUIResume(true); });
}

void UIItem::SendDeOverlay() const {
  Notify(*this, "OnUIResume", [](IUIStackBehaviour& b) { b.OnUIResume(false); });
}

}  // namespace KelmUI
