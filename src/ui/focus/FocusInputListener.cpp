/*
 * Polls the key states in OnFrame and calls the matching delegate for each edge found, so handlers
 * run inside that frame's pass. The key tests keep no state of their own; delayTime alone carries
 * over between frames and gates OK releases. The lists for OK and Back let several keys raise the
 * same event.
 */
#include "ui/focus/FocusInputListener.h"

#include <algorithm>
#include <initializer_list>

#include "engine/World.h"
#include "engine/input/Input.h"

ENG_REGISTER(game::FocusInputListener, "FocusInputListener") {}

namespace game {

namespace {

using eng::Input;
using eng::KeyCode;

bool AnyUp(std::initializer_list<KeyCode> keys) {
  return std::any_of(keys.begin(), keys.end(), [](KeyCode k) { return Input::GetKeyUp(k); });
}

bool AnyDown(std::initializer_list<KeyCode> keys) {
  return std::any_of(keys.begin(), keys.end(), [](KeyCode k) { return Input::GetKeyDown(k); });
}

// Remotes send OK as Return, the pad's first button or the raw code 10; Back in four ways.
constexpr std::initializer_list<KeyCode> kOk = {KeyCode::Return, KeyCode::JoystickButton0, KeyCode::Raw10};
constexpr std::initializer_list<KeyCode> kBack = {KeyCode::Escape, KeyCode::Pause, KeyCode::JoystickButton11,
                                                  KeyCode::JoystickButton1};

}  // namespace

bool FocusInputListener::IsRightArrow() {
  return Input::GetKeyUp(KeyCode::RightArrow);
}
bool FocusInputListener::IsUpArrow() {
  return Input::GetKeyUp(KeyCode::UpArrow);
}
bool FocusInputListener::IsLeftArrow() {
  return Input::GetKeyUp(KeyCode::LeftArrow);
}
bool FocusInputListener::IsDownArrow() {
  return Input::GetKeyUp(KeyCode::DownArrow);
}
bool FocusInputListener::IsPointerDown() {
  return AnyDown(kOk);
}
bool FocusInputListener::IsPointerUp() {
  return AnyUp(kOk);
}
bool FocusInputListener::IsBackDown() {
  return AnyDown(kBack);
}
bool FocusInputListener::IsBackUp() {
  return AnyUp(kBack);
}
bool FocusInputListener::IsMenuUp() {
  return AnyUp({KeyCode::Menu, KeyCode::RightControl});
}
bool FocusInputListener::IsHomeUp() {
  return Input::GetKeyUp(KeyCode::Home);
}

void FocusInputListener::OnFrame() {
  // The cap still lets the test below pass by equality: once 0.3 s have gone by, delayTime stays
  // at exactly PointerDownDelay.
  delayTime = std::min(delayTime + eng::Time::unscaledDelta(), PointerDownDelay);
  // Independent tests in a fixed order: one frame may raise several events.
  if (IsRightArrow()) OnRight();
  if (IsUpArrow()) OnUp();
  if (IsLeftArrow()) OnLeft();
  if (IsDownArrow()) OnDown();
  if (IsPointerDown()) OnPointerDown();
  // A dropped release does not restart the wait: after one accepted at 0 s, one at 0.2 s is
  // dropped and one at 0.35 s goes through. Presses are not gated, so OnPointerDown can come
  // without a matching OnPointerUp.
  if (IsPointerUp() && delayTime >= PointerDownDelay) {
    delayTime = 0;
    OnPointerUp();
  }
  if (IsBackDown()) OnBackDown();
  if (IsBackUp()) OnBackUp();
  if (IsMenuUp()) OnMenu();
  if (IsHomeUp()) OnHome();
}

}  // namespace game
