#pragma once
// Turns the pointer into UI events, one pointer per frame: hover enter/exit, down/up/click with a
// click count, drag begin/move/end, wheel; and keeps the one selected element.
#include <vector>

#include "engine/Component.h"
#include "engine/Element.h"
#include "engine/ui/Dispatch.h"
#include "engine/ui/Events.h"

namespace eng::ui {

struct SelectionEvent {
  EventSystem* eventSystem = nullptr;
  Element* selected = nullptr;  // the new selection (null when cleared)
  Element* previous = nullptr;
};
struct ISelect {
  virtual ~ISelect() = default;
  virtual void OnSelect(SelectionEvent& e) = 0;
};
struct IDeselect {
  virtual ~IDeselect() = default;
  virtual void OnDeselect(SelectionEvent& e) = 0;
};

class EventSystem : public Behaviour {
 public:
  ENG_OBJECT(EventSystem, Behaviour)
  float dragThreshold = 10;     // screen pixels the pointer must move while pressed to start a drag
  float multiClickTime = 0.3f;  // unscaled seconds between presses of one target that count as a series

  // The first enabled event system; only it processes the pointer.
  static EventSystem* current();

  Element* selected() const { return selected_.get(); }
  // Deselects the old selection first; ignored (with a warning) from inside a select/deselect handler.
  void SetSelected(Element* e);

  // The top hittable element under the pointer this frame, whether or not anything handles it.
  Element* pointerOver() const { return over_.get(); }
  bool IsPointerOverUI() const { return pointerOver() != nullptr; }
  bool pointerPressed() const { return pressed_; }
  const PointerEvent& pointer() const { return ev_; }

  void OnEnabled() override;
  void OnDisabled() override;
  void OnFrame() override;

 private:
  void RefreshPointers();
  void UpdateHover(Element* target);
  void Press(Element* hit);
  void Release(Element* hit);
  void Drag();
  void ClearPress();

  PointerEvent ev_{this};
  bool hasPosition_ = false;
  bool pressed_ = false;
  bool selecting_ = false;
  Ref<Element> selected_;
  Ref<Element> over_;
  Ref<Element> press_;
  Ref<Element> drag_;
  Ref<Element> lastPress_;
  std::vector<Ref<Element>> hoverChain_;  // the hovered element first, then its ancestors
  std::vector<Ref<Element>> hoverScratch_;
};

}  // namespace eng::ui
