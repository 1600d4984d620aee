#pragma once
// The base of interactive widgets: whether it can be used now, its pointer state, and an optional
// colour tint of its target graphic per state. Button adds a click event.
// The tint multiplies the graphic's own colour, which it remembers; a colour set by game code while
// tinted becomes the new own colour, and it is put back when the selectable is disabled.
#include "engine/Component.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Events.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIEvent.h"

namespace eng::ui {

class Selectable : public Behaviour,
                   public IPointerDown,
                   public IPointerUp,
                   public IPointerEnter,
                   public IPointerExit,
                   public ISelect,
                   public IDeselect {
 public:
  ENG_OBJECT(Selectable, Behaviour)
  enum class Transition { None, ColorTint };
  enum class State { Normal, Highlighted, Pressed, Disabled };

  bool interactable = true;
  Ref<Graphic> targetGraphic;
  Transition transition = Transition::ColorTint;
  Color normalColor{1, 1, 1, 1};
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  // Its own flag and every canvas group above it allow interaction.
  bool IsInteractable() const;
  bool isPointerInside() const { return pointerInside_; }
  bool isPointerDown() const { return pointerDown_; }
  State currentState() const;

  void OnPointerDown(PointerEvent& e) override;
  void OnPointerUp(PointerEvent& e) override;
  void OnPointerEnter(PointerEvent& e) override;
  void OnPointerExit(PointerEvent& e) override;
  void OnSelect(SelectionEvent&) override {}
  void OnDeselect(SelectionEvent&) override {}

  void OnEnabled() override;
  void OnDisabled() override;
  // Follows changes of the flags the events do not report (interactable, groups).
  void OnLateFrame() override;

 protected:
  void ApplyTransition(bool force = false);

 private:
  bool pointerInside_ = false;
  bool pointerDown_ = false;
  Color TintFor(State s) const;
  void RestoreTint();
  Ref<Graphic> tinted_;  // the graphic the tint was applied to, while applied
  Color ownColor_;
  Color appliedColor_;
  State appliedState_ = State::Normal;
};

class Button : public Selectable, public IPointerClick {
 public:
  ENG_OBJECT(Button, Selectable)
  UIEvent<> onClick;

  // Left button only, and only while active, enabled and interactable.
  void OnPointerClick(PointerEvent& e) override;
  // Clicks it from code under the same conditions.
  void Press();
};

}  // namespace eng::ui
