#pragma once
// A value between two bounds, set by pressing or dragging along its rect; keeps its fill and handle
// rects' anchors in step with the value.
#include "engine/ui/Selectable.h"

namespace eng::ui {

class Slider : public Selectable, public IDragBegin, public IDragMove {
 public:
  ENG_OBJECT(Slider, Selectable)
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  Direction direction = Direction::LeftToRight;
  Ref<Element> fillRect;    // stretched from the start to the value
  Ref<Element> handleRect;  // placed at the value
  UIEvent<float> onValueChanged;

  // Always within the bounds (and whole when asked), whatever order the bounds were set in.
  float value() const { return Constrain(value_); }
  // Sends onValueChanged only when the value really changes.
  void set_value(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  float normalizedValue() const;
  void set_normalizedValue(float n);

  void OnPointerDown(PointerEvent& e) override;
  void OnBeginDrag(PointerEvent& e) override;
  void OnDrag(PointerEvent& e) override;
  void OnEnabled() override;
  void OnLateFrame() override;

 private:
  float Constrain(float v) const;
  void Set(float v, bool notify);
  void SetFromPointer(const PointerEvent& e);
  void UpdateVisuals();
  bool reversed() const { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }
  int axis() const {
    return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
  }
  float value_ = 0;
  float shownNormalized_ = -1;
};

}  // namespace eng::ui
