/*
 * Defines the one event record that the pointer handlers share, and a separate interface for each
 * kind of event, so a component implements just those it wants. EventSystem keeps a single
 * PointerEvent and passes it by reference, so what a handler writes is seen by later handlers.
 */
#pragma once
// Pointer events and the handler interfaces components implement to receive them.
#include <cstdint>

#include "engine/Element.h"
#include "engine/Math.h"

namespace eng::ui {

class EventSystem;

struct PointerEvent {
  PointerEvent() = default;
  explicit PointerEvent(EventSystem* es) : eventSystem(es) {}

  Vec2 position{0, 0};  // screen pixels, origin bottom-left
  Vec2 delta{0, 0};
  // Where the current press began; the drag threshold is measured from here.
  Vec2 pressPosition{0, 0};
  int clickCount = 0;
  double clickTime = 0;  // unscaled time of the last press
  int button = 0;        // 0 left (and touch), 1 right, 2 middle
  // Raw pointers that EventSystem rewrites from its own references as it works, so handlers should
  // not keep them.
  Element* pointerEnter = nullptr;
  Element* pointerPress = nullptr;
  Element* pointerDrag = nullptr;
  // Set at the press and cleared once a drag starts, so a drag does not end in a click.
  bool eligibleForClick = false;
  bool dragging = false;
  bool touch = false;
  // Nonzero only while a wheel event is being delivered.
  float scrollDelta = 0;
  EventSystem* eventSystem = nullptr;
};

struct IPointerEnter {
  virtual ~IPointerEnter() = default;
  virtual void OnPointerEnter(PointerEvent& e) = 0;
};
struct IPointerExit {
  virtual ~IPointerExit() = default;
  virtual void OnPointerExit(PointerEvent& e) = 0;
};
struct IPointerDown {
  virtual ~IPointerDown() = default;
  virtual void OnPointerDown(PointerEvent& e) = 0;
};
struct IPointerUp {
  virtual ~IPointerUp() = default;
  virtual void OnPointerUp(PointerEvent& e) = 0;
};
struct IPointerClick {
  virtual ~IPointerClick() = default;
  virtual void OnPointerClick(PointerEvent& e) = 0;
};
struct IDragBegin {
  virtual ~IDragBegin() = default;
  virtual void OnBeginDrag(PointerEvent& e) = 0;
};
struct IDragMove {
  virtual ~IDragMove() = default;
  virtual void OnDrag(PointerEvent& e) = 0;
};
struct IDragEnd {
  virtual ~IDragEnd() = default;
  virtual void OnEndDrag(PointerEvent& e) = 0;
};
struct IWheel {
  virtual ~IWheel() = default;
  virtual void OnScroll(PointerEvent& e) = 0;
};

}  // namespace eng::ui
