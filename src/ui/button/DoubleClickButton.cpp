#include "ui/button/DoubleClickButton.h"

#include "engine/World.h"

namespace game {

ENG_REGISTER(DoubleClickButton, "DoubleClickButton") {
  t.Field("m_onLongPress", &DoubleClickButton::m_onLongPress)
      .Field("m_onDoubleClick", &DoubleClickButton::m_onDoubleClick)
      .Field("m_onLongPressOver", &DoubleClickButton::m_onLongPressOver);
}

void DoubleClickButton::OnPointerDown(eng::ui::PointerEvent& e) {
  eng::ui::Button::OnPointerDown(e);
  m_curPointDownTime = eng::Time::time();
  m_isStartPress = true;
  m_longPressTrigger = false;
}

void DoubleClickButton::OnFrame() {
  // On the scaled clock: held time under a zero time scale does not count.
  if (m_isStartPress && !m_longPressTrigger && eng::Time::time() > m_curPointDownTime + m_longPressTime) {
    m_isStartPress = false;
    m_longPressTrigger = true;
    m_onLongPress.Invoke();
  }
}

void DoubleClickButton::OnPointerExit(eng::ui::PointerEvent& e) {
  eng::ui::Button::OnPointerExit(e);
  m_isStartPress = false;
  m_longPressTrigger = false;
}

void DoubleClickButton::OnPointerUp(eng::ui::PointerEvent& e) {
  eng::ui::Button::OnPointerUp(e);
  m_isStartPress = false;
  m_longPressTrigger = false;
  m_onLongPressOver.Invoke();
}

void DoubleClickButton::OnPointerClick(eng::ui::PointerEvent& e) {
  if (m_longPressTrigger) return;
  if (e.clickCount == 2)
    m_onDoubleClick.Invoke();
  else if (e.clickCount == 1)
    onClick.Invoke();
}

}  // namespace game
