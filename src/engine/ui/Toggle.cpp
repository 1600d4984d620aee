/*
 * Switches toggles on and off and keeps the radio-button rules of their groups. Clicks and the
 * public setters go through Set, which applies the group rules and then calls Assign, where the
 * value, graphic and event change together. Groups hold no member list: they filter the shared
 * list of enabled toggles on demand, so a disabled toggle is neither counted nor switched off by
 * its group.
 */
#include "engine/ui/Toggle.h"

#include "engine/ReflectionJson.h"

#include <algorithm>

namespace eng::ui {

ENG_REGISTER(Toggle, "Toggle") {
  t.Field("group", &Toggle::group)
      .Field("graphic", &Toggle::graphic)
      .Field("onValueChanged", &Toggle::onValueChanged)
      // Silent, so a template never fires events while it is being built.
      .Property("isOn", &Toggle::isOn, &Toggle::SetIsOnWithoutNotify)
      .Method("SetIsOn", &Toggle::set_isOn);
}
ENG_REGISTER(ToggleGroup, "ToggleGroup") {
  t.Field("allowSwitchOff", &ToggleGroup::allowSwitchOff)
      .Method("SetAllTogglesOff", &ToggleGroup::SetAllTogglesOff);
}

namespace {
std::vector<Toggle*> g_toggles;
}  // namespace

const std::vector<Toggle*>& Toggle::all() {
  return g_toggles;
}

ToggleGroup* Toggle::activeGroup() const {
  ToggleGroup* g = group.get();
  return g && g->activeAndEnabled() && activeAndEnabled() ? g : nullptr;
}

void Toggle::Set(bool on, bool notify) {
  if (on == isOn_) return;
  ToggleGroup* g = activeGroup();
  if (g && !on && !g->allowSwitchOff) {
    // Refuses to switch off the last one on: with A on and B off, A stays on; with both on, A may
    // go off.
    const auto members = g->toggles();
    if (std::none_of(members.begin(), members.end(), [this](Toggle* t) { return t != this && t->isOn_; }))
      return;
  }
  if (g && on) g->TurnOthersOff(this, notify);
  Assign(on, notify);
}

void Toggle::Assign(bool on, bool notify) {
  // Tested again because listeners run by TurnOthersOff may already have changed this toggle, and
  // because toggles already off are passed in too; no event goes out without a change.
  if (on == isOn_) return;
  isOn_ = on;
  UpdateGraphic();
  if (notify) onValueChanged.Invoke(on);
}

void Toggle::UpdateGraphic() {
  if (Graphic* gr = graphic.get()) gr->set_enabled(isOn_);
}

void Toggle::OnPointerClick(PointerEvent& e) {
  if (e.button != 0 || !activeAndEnabled() || !IsInteractable()) return;
  set_isOn(!isOn_);
}

void Toggle::OnEnabled() {
  Selectable::OnEnabled();
  g_toggles.push_back(this);
  UpdateGraphic();
}

void Toggle::OnDisabled() {
  Selectable::OnDisabled();
  std::erase(g_toggles, this);
}

std::vector<Toggle*> ToggleGroup::toggles() const {
  std::vector<Toggle*> out;
  for (Toggle* t : g_toggles)
    if (t->group.get() == this) out.push_back(t);
  return out;
}

bool ToggleGroup::AnyTogglesOn() const {
  return FirstActiveToggle() != nullptr;
}

Toggle* ToggleGroup::FirstActiveToggle() const {
  for (Toggle* t : toggles())
    if (t->isOn()) return t;
  return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
  TurnOthersOff(nullptr, notify);
}

void ToggleGroup::TurnOthersOff(Toggle* keep, bool notify) {
  // Held weakly: a listener may destroy a toggle of the group.
  std::vector<Ref<Toggle>> members;
  for (Toggle* t : toggles()) members.push_back(Ref<Toggle>(t));
  // Assign, not Set: the toggle to keep may still be off here, so Set would refuse to switch off
  // the last one on.
  for (auto& r : members)
    if (Toggle* t = r.get(); t && t != keep) t->Assign(false, notify);
}

void ToggleGroup::OnFirstRun() {
  const auto members = toggles();
  if (members.empty()) return;
  // The first one on in enabling order wins: off, on, on becomes off, on, off, with no events.
  if (Toggle* first = FirstActiveToggle())
    TurnOthersOff(first, false);
  else if (!allowSwitchOff)
    members.front()->Assign(true, false);
}

}  // namespace eng::ui
