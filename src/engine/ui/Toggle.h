#pragma once
// An on/off switch flipped by a click; toggles sharing a group act as radio buttons.
#include <vector>

#include "engine/ui/Selectable.h"

namespace eng::ui {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClick {
 public:
  ENG_OBJECT(Toggle, Selectable)
  Ref<ToggleGroup> group;
  Ref<Graphic> graphic;  // enabled while on
  UIEvent<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  // In a group that does not allow switching off, the last toggle on stays on; turning one on turns
  // the others off (their events first).
  void set_isOn(bool on) { Set(on, true); }
  // The same rules, but no toggle's event is sent.
  void SetIsOnWithoutNotify(bool on) { Set(on, false); }

  void OnPointerClick(PointerEvent& e) override;
  void OnEnabled() override;
  void OnDisabled() override;

  // Every enabled toggle, in the order they were enabled.
  static const std::vector<Toggle*>& all();

 private:
  friend class ToggleGroup;
  void Set(bool on, bool notify);
  // Changes the value and its graphic with no group rules.
  void Assign(bool on, bool notify);
  void UpdateGraphic();
  ToggleGroup* activeGroup() const;
  bool isOn_ = false;
};

class ToggleGroup : public Behaviour {
 public:
  ENG_OBJECT(ToggleGroup, Behaviour)
  bool allowSwitchOff = false;

  // Enabled toggles of this group, in the order they were enabled.
  std::vector<Toggle*> toggles() const;
  bool AnyTogglesOn() const;
  Toggle* FirstActiveToggle() const;
  // Turns every toggle off, even when switching off is not allowed.
  void SetAllTogglesOff(bool notify = true);

  // Settles what templates left: no more than one on, and one on when it may not be switched off.
  void OnFirstRun() override;

 private:
  friend class Toggle;
  void TurnOthersOff(Toggle* keep, bool notify);
};

}  // namespace eng::ui
