#include "ui/stack/UIPage.h"

namespace KelmUI {

namespace {
// A snapshot keeps every group alive while screen callbacks run, whatever they do to the page.
template <class F>
void EachGroup(const UIPage& page, F f) {
  const std::vector<std::shared_ptr<UIGroup>> groups = page.groups;
  for (const std::shared_ptr<UIGroup>& g : groups) f(*g);
}
}  // namespace

void UIPage::SendBeenCover() const {
  EachGroup(*this, [](const UIGroup& g) { g.SendBeenCover(); });
}

void UIPage::SendDeCover() const {
  EachGroup(*this, [](const UIGroup& g) { g.SendDeCover(); });
}

void UIPage::SetInstancesActive(bool active) const {
  EachGroup(*this, [active](const UIGroup& g) { g.SetInstancesActive(active); });
}

}  // namespace KelmUI
