#pragma once
// Keys, pointer, wheel and typed text as per-frame state. Platform backends (and tests) queue raw
// events at any time; BeginFrame, run in the world's input phase, turns them into this frame's edges
// so every behaviour sees the same answer for the whole frame.
#include <functional>
#include <string>
#include <string_view>

#include "engine/Math.h"
#include "engine/World.h"

namespace eng {

// clang-format off
enum class KeyCode : int {
  None = 0,
  Backspace = 8,
  Tab = 9,
  Raw10 = 10,  // the raw key code 10 some TV remotes send for OK
  Return = 13,
  Pause = 19,
  Escape = 27,
  Space = 32,
  Alpha0 = 48, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  A = 97, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Delete = 127,
  UpArrow = 273, DownArrow, RightArrow, LeftArrow, Insert, Home, End, PageUp, PageDown,
  F1 = 282, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  RightShift = 303, LeftShift, RightControl, LeftControl, RightAlt, LeftAlt,
  Menu = 319,
  JoystickButton0 = 330, JoystickButton1, JoystickButton2, JoystickButton3, JoystickButton4,
  JoystickButton5, JoystickButton6, JoystickButton7, JoystickButton8, JoystickButton9,
  JoystickButton10, JoystickButton11,
  Count_ = 400
};
// clang-format on

// The enumerator's name ("UpArrow", "Alpha3", "JoystickButton3"); "" for a value without one.
const char* KeyName(KeyCode k);
// The inverse of KeyName, ignoring case; false (out untouched) for an unknown name.
bool KeyFromName(std::string_view name, KeyCode& out);

class Input {
 public:
  static bool GetKey(KeyCode k);
  static bool GetKeyDown(KeyCode k);
  static bool GetKeyUp(KeyCode k);
  // Some key went down this frame (keys and controller buttons; the pointer has its own edges).
  static bool anyKeyDown();

  static Vec2 pointerPosition();  // screen pixels, origin bottom-left
  static bool GetPointer();
  static bool GetPointerDown();
  static bool GetPointerUp();
  static bool pointerIsTouch();  // the last pointer event came from a touch
  static float wheelDelta();
  static const std::string& textInput();  // UTF-8 typed this frame

  static void StartTextInput();
  static void StopTextInput();
  static bool textInputActive();

  static void QueueKey(KeyCode k, bool down);
  static void QueuePointer(Vec2 pos, bool down, bool touch = false);
  static void QueuePointerMove(Vec2 pos, bool touch = false);
  static void QueueText(std::string utf8);
  static void QueueWheel(float dy);
  static void Inject(KeyCode k, bool down) { QueueKey(k, down); }
  static void InjectPointer(Vec2 pos, bool down) { QueuePointer(pos, down); }

  // Applies the queued events in order. A press and release queued for the same frame show both
  // edges with the key not held; a repeated press of a held key (auto-repeat) is ignored.
  static void BeginFrame();
  // Drops the queue and this frame's state. Keys and the pointer still held read as released at
  // once and report their up edge on the next BeginFrame, so holds end cleanly on focus loss.
  // Text input stays as it was: the field that asked for it is still focused.
  static void Reset();

  // Told of every StartTextInput/StopTextInput (and of the current state when set), so the platform
  // can show an on-screen keyboard or start its text events.
  static void SetTextInputHook(std::function<void(bool)> hook);
};

// Runs the platform's event pump (when given) and then Input::BeginFrame in the world's input phase.
// Detaches from the world when it shuts down, so it may outlive the world.
class InputService : public IWorldService {
 public:
  explicit InputService(World& w, std::function<void()> pump = {});
  ~InputService() override;
  InputService(const InputService&) = delete;
  InputService& operator=(const InputService&) = delete;

  void OnInputPhase() override;
  // Backgrounded: whatever was held is released.
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

 private:
  World* world_;
  std::function<void()> pump_;
};

}  // namespace eng
