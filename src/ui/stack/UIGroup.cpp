/*
 * Builds the instances of one stack entry from its templates and treats them as a unit: spawning,
 * giving back, activating and notifying all run over items_. Sending a notification does not
 * change visibility; SetInstancesActive does that separately. The stack is held by reference, and
 * without it Spawn does nothing and Despawn gives back no instances.
 */
#include "ui/stack/UIGroup.h"

#include "engine/World.h"
#include "ui/stack/UIStack.h"

namespace KelmUI {

UIGroup::UIGroup(UIStack& stack, const std::vector<game::PoolTemplate>& templates) : Stack(&stack) {
  if (stack.CreateGroupObject) {
    eng::Element* group = eng::CreateElement("Group", true, &stack.element());
    eng::RectTransform& rt = *group->rectTransform();
    // Anchors at opposite corners with a zero size delta make the group fill its parent: under a
    // 1920 by 1080 stack it measures 1920 by 1080.
    rt.anchorMin = {0, 0};
    rt.anchorMax = {1, 1};
    rt.pivot = {0.5f, 0.5f};
    rt.anchoredPosition = {0, 0};
    rt.sizeDelta = {0, 0};
    groupObject = group;
  }
  items_.reserve(templates.size());
  // A template that yields no item is skipped, so items_ can be shorter than the template list.
  for (const game::PoolTemplate& t : templates)
    if (std::optional<UIItem> item = stack.TemplateToUIItem(t, groupObject.get()))
      items_.push_back(std::move(*item));
}

void UIGroup::Despawn(bool destroy) {
  if (UIStack* stack = Stack.get())
    for (size_t i = 0; i < items_.size(); ++i) {
      const eng::Ref<eng::Element> instance = items_[i].Instance;  // the pool's callbacks run meanwhile
      stack->Despawn(instance, destroy);
    }
  // Comes last, because destroying a parent takes its children along, including instances meant
  // for reuse.
  if (groupObject) eng::Destroy(groupObject);
}

void UIGroup::Spawn() {
  UIStack* stack = Stack.get();
  if (!stack) return;
  std::vector<UIItem> fresh;
  fresh.reserve(items_.size());
  for (const UIItem& item : items_)
    if (std::optional<UIItem> made = stack->TemplateToUIItem(item.Template, groupObject.get()))
      fresh.push_back(std::move(*made));
  // Replaces the old items without giving their instances back; an item that could not be rebuilt
  // is dropped together with its template.
  items_ = std::move(fresh);
}

void UIGroup::SetInstancesActive(bool active) const {
  EachItem([active](const UIItem& item) {
    if (item.alive()) item.Instance->SetActive(active);
  });
}

void UIGroup::SendEnterStack(const UIArgs& args) const {
  EachItem([&](const UIItem& item) { item.SendEnterStack(args); });
}

void UIGroup::SendLeaveStack() const {
  EachItem([](const UIItem& item) { item.SendLeaveStack(); });
}

void UIGroup::SendBeenOverlay() const {
  EachItem([](const UIItem& item) { item.SendBeenOverlay(); });
}

void UIGroup::SendDeOverlay() const {
  EachItem([](const UIItem& item) { item.SendDeOverlay(); });
}

void UIGroup::SendBeenCover() const {
  EachItem([](const UIItem& item) { item.SendBeenCover(); });
}

void UIGroup::SendDeCover() const {
  EachItem([](const UIItem& item) { item.SendDeCover(); });
}

}  // namespace KelmUI
