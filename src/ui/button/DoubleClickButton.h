#pragma once
// The button of every cooking station: besides the single click it reports a long press (held for
// more than a second of game time, once per press, while still held), every release, and a double
// click.
#include "engine/Reflection.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace game {

class DoubleClickButton : public eng::ui::Button {
 public:
  ENG_OBJECT(DoubleClickButton, eng::ui::Button)

  static constexpr float m_longPressTime = 1.0f;

  eng::ui::UIEvent<>& OnLongPress() { return m_onLongPress; }
  eng::ui::UIEvent<>& OnDoubleClick() { return m_onDoubleClick; }
  eng::ui::UIEvent<>& OnLongPressOver() { return m_onLongPressOver; }

  void OnPointerDown(eng::ui::PointerEvent& e) override;
  void OnPointerUp(eng::ui::PointerEvent& e) override;
  void OnPointerExit(eng::ui::PointerEvent& e) override;
  void OnPointerClick(eng::ui::PointerEvent& e) override;
  void OnFrame() override;

  bool isStartPress() const { return m_isStartPress; }
  bool longPressTrigger() const { return m_longPressTrigger; }

  eng::ui::UIEvent<> m_onLongPress, m_onDoubleClick, m_onLongPressOver;

 private:
  double m_curPointDownTime = 0;
  bool m_isStartPress = false;
  bool m_longPressTrigger = false;
};

}  // namespace game
