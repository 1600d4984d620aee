/*
 * Keeps the open screens as a list of pages, the last one on show, each holding groups with the
 * topmost last. Cover adds a page and hides the one before it, Overlay adds a group to the top
 * page, and Back and BackTo undo both. Screens are notified along the way and may open or close
 * others from those callbacks, so pages and groups are held by shared pointer and the list is
 * looked at again afterwards.
 */
#include "ui/stack/UIStack.h"

#include <algorithm>
#include <string>

#include "engine/Log.h"
#include "engine/ReflectionJson.h"

namespace KelmUI {

ENG_REGISTER(UIStack, "KelmUI.UIStack") {
  t.Field("CreateGroupObject", &UIStack::CreateGroupObject)
      .Field("CreateCanvasPerObject", &UIStack::CreateCanvasPerObject)
      .Field("CanvasSortOffset", &UIStack::CanvasSortOffset);
}

void UIStack::OnCreated() {
  UIPool::OnCreated();
  // Supplies the base layer and order for the screens' canvases; without it both start from 0.
  ThisCanvas = element().GetComponent<eng::ui::Canvas>();
  if (!ThisCanvas && CreateCanvasPerObject)
    eng::Log::Warning("UIStack", element().Path() + " has no canvas; its screens are ordered from 0");
}

// Null also while Cover is still building its group, because the new page is already on the stack
// but empty.
std::shared_ptr<UIGroup> UIStack::TopGroup() const {
  if (pages_.empty() || pages_.back()->empty()) return nullptr;
  return pages_.back()->last();
}

// Runs before any page is touched, so a missing template leaves the stack as it was.
bool UIStack::TemplatesExist(const std::vector<game::PoolTemplate>& templates, const char* operation) const {
  for (size_t i = 0; i < templates.size(); ++i)
    if (!templates[i]) {
      eng::Log::Error("UIStack", std::string(operation) + " on " + element().Path() + ": template " +
                                     std::to_string(i + 1) + " of " + std::to_string(templates.size()) +
                                     " is missing; nothing was opened");
      return false;
    }
  return true;
}

// OnUIGroupCreated runs before the group is on its page, so TopGroup does not return it yet.
std::shared_ptr<UIGroup> UIStack::MakeGroup(const std::vector<game::PoolTemplate>& templates) {
  auto group = std::make_shared<UIGroup>(*this, templates);
  OnUIGroupCreated(group);
  return group;
}

// Erases by identity instead of popping the end, since a callback may have put another page on
// top; a page already gone is no error.
void UIStack::RemovePage(const std::shared_ptr<UIPage>& page) {
  std::erase(pages_, page);
}

// The caller takes the group off its page first. Screens hear OnUIClose before Despawn takes their
// instances away.
void UIStack::Close(const std::shared_ptr<UIGroup>& group, bool destroy) {
  group->SendLeaveStack();
  group->Despawn(destroy);
}

std::shared_ptr<UIGroup> UIStack::Cover(const std::vector<game::PoolTemplate>& templates,
                                        bool /*destroyBefore*/, const UIArgs& args) {
  if (!TemplatesExist(templates, "Cover")) return nullptr;
  if (!pages_.empty()) {
    const std::shared_ptr<UIPage> covered = pages_.back();
    // Paused before being deactivated, so the callbacks run while the instances are still active;
    // Back reverses this order.
    covered->SendBeenCover();
    covered->SetInstancesActive(false);
  }
  const auto page = std::make_shared<UIPage>();
  pages_.push_back(page);
  std::shared_ptr<UIGroup> group = MakeGroup(templates);
  // The group must be on its page before its screens are told: one that calls Overlay from
  // OnUIShow then lands above its own group.
  page->groups.push_back(group);
  UpdateCanvasOrder();
  group->SendEnterStack(args);
  return group;
}

std::shared_ptr<UIGroup> UIStack::Overlay(const std::vector<game::PoolTemplate>& templates,
                                          const UIArgs& args) {
  if (!TemplatesExist(templates, "Overlay")) return nullptr;
  // An overlay on an empty stack starts the first page.
  if (pages_.empty()) pages_.push_back(std::make_shared<UIPage>());
  const std::shared_ptr<UIPage> page = pages_.back();
  if (!page->empty()) {
    // Only the group directly beneath is paused, and its instances stay active.
    const std::shared_ptr<UIGroup> beneath = page->last();
    beneath->SendBeenOverlay();
  }
  std::shared_ptr<UIGroup> group = MakeGroup(templates);
  page->groups.push_back(group);
  UpdateCanvasOrder();
  group->SendEnterStack(args);
  return group;
}

void UIStack::Back(bool destroy) {
  if (pages_.empty()) {
    eng::Log::Error("UIStack", "没有任何界面可以回退");
    return;
  }
  const std::shared_ptr<UIPage> page = pages_.back();
  if (!page->empty()) {
    const std::shared_ptr<UIGroup> group = page->last();
    // Removed before closing, so an OnUIClose that calls Back itself acts on the next group and
    // not on this one again.
    page->groups.pop_back();
    Close(group, destroy);
    // A close callback that opened or closed screens has already settled the stack.
    if (pages_.empty() || pages_.back() != page) {
      UpdateCanvasOrder();
      return;
    }
  }
  if (!page->empty()) {
    const std::shared_ptr<UIGroup> beneath = page->last();
    beneath->SendDeOverlay();
  } else {
    RemovePage(page);
    if (pages_.empty()) return;  // nothing left to order
    const std::shared_ptr<UIPage> top = pages_.back();
    // With pages [A] and [B], closing B drops its page, reactivates A and sends it
    // OnUIResume(true). On a single page [A, B], A would get OnUIResume(false) instead.
    top->SetInstancesActive(true);
    top->SendDeCover();
  }
  UpdateCanvasOrder();
}

void UIStack::Back(UIStack* stack, bool destroy) {
  if (!stack) {
    eng::Log::Error("UIStack", "Back on a UI module that does not exist");
    return;
  }
  stack->Back(destroy);
}

// Closes from the top down until `group` is the last on its page; `group` itself stays open. From
// pages [A, B] and [C], BackTo(A) closes C, drops its page, closes B, then sends A
// OnUIResume(true) followed by OnUIResume(false). If `group` is already on top, nothing closes.
void UIStack::BackTo(const std::shared_ptr<UIGroup>& group, bool destroy) {
  if (pages_.empty()) {
    eng::Log::Error("UIStack", "fail");
    return;
  }
  std::shared_ptr<UIPage> page = pages_.back();
  bool popped = false;
  bool leftOverlayBelow = false;  // the latest removal left its page with groups
  while (page->empty() || page->last() != group) {
    if (!page->empty()) {
      const std::shared_ptr<UIGroup> top = page->last();
      page->groups.pop_back();
      Close(top, destroy);
    }
    if (page->empty()) {
      RemovePage(page);
      if (pages_.empty()) return;  // `group` was on no page: everything is closed
      page = pages_.back();
      popped = true;
      // Overlays closed on the dropped page say nothing about the one now reached.
      leftOverlayBelow = false;
    } else {
      leftOverlayBelow = true;
    }
  }
  // Pages passed on the way are closed without being reactivated or resumed; only the page reached
  // is shown again.
  if (popped) {
    page->SetInstancesActive(true);
    page->SendDeCover();
  }
  if (leftOverlayBelow) group->SendDeOverlay();
  UpdateCanvasOrder();
}

void UIStack::UpdateCanvasOrder() {
  if (!CreateCanvasPerObject || pages_.empty()) return;
  const eng::ui::Canvas* own = ThisCanvas.get();
  const int layer = own ? own->sortingLayer : 0;
  const int base = own ? own->sortingOrder : 0;
  // Counts live, active items across all groups of the top page, bottom first. With a base of 10
  // and an offset of 5, three screens get 10, 15 and 20; a skipped item uses up no number.
  int n = 0;
  for (const std::shared_ptr<UIGroup>& g : pages_.back()->groups)
    for (const UIItem& item : *g) {
      if (!item.alive() || !item.Instance->activeSelf()) continue;
      if (eng::ui::Canvas* canvas = item.InstanceCanvas.get()) {
        canvas->overrideSorting = true;
        canvas->sortingLayer = layer;
        canvas->sortingOrder = base + CanvasSortOffset * n;
      }
      ++n;
    }
}

std::optional<UIItem> UIStack::TemplateToUIItem(const game::PoolTemplate& tmpl, eng::Element* parent) {
  eng::Element* instance = Spawn(tmpl);
  if (!instance) return std::nullopt;
  if (parent) instance->SetParent(parent, true);
  eng::ui::Canvas* canvas = nullptr;
  // An instance reused from the pool may already carry both components, so they are added only
  // when absent.
  if (CreateCanvasPerObject) {
    // A nested canvas takes pointer input only with a hit tester of its own.
    canvas = instance->GetOrAddComponent<eng::ui::Canvas>();
    instance->GetOrAddComponent<eng::ui::PointerHitTester>();
  }
  return UIItem(tmpl, instance, canvas);
}

}  // namespace KelmUI
