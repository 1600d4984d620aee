#pragma once
// The desktop platform: an SDL window with its render backend, and the event pump that feeds Input.
#include <SDL.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/input/KeyMap.h"
#include "engine/render/SdlRender.h"

namespace eng {

struct SdlPlatformOptions {
  std::string title = "Four Kitchens";
  int windowWidth = 540;  // shrunk to fit the desktop, keeping the shape
  int windowHeight = 1170;
  int logicalWidth = 720;  // what the UI lays out for
  int logicalHeight = 1560;
  bool fullscreen = false;
  bool vsync = true;
};

class SdlPlatform {
 public:
  // Null (logged) when SDL has no video device or no window or renderer can be made.
  static std::unique_ptr<SdlPlatform> Create(const SdlPlatformOptions& options = {});
  ~SdlPlatform();
  SdlPlatform(const SdlPlatform&) = delete;
  SdlPlatform& operator=(const SdlPlatform&) = delete;

  // Polls every pending event and queues it on Input; call once per frame before Input::BeginFrame.
  void Pump();
  // Translates one event (what Pump does with each).
  void HandleEvent(const SDL_Event& e);

  // Called with true when the game goes to the background (minimised, app backgrounded), false on return.
  void SetPauseCallback(std::function<void(bool paused)> cb) { onPause_ = std::move(cb); }
  void SetQuitCallback(std::function<void()> cb) { onQuit_ = std::move(cb); }

  SdlRenderBackend& render() { return *render_; }
  SDL_Window* window() const { return window_; }
  void ToggleFullscreen();
  bool fullscreen() const;
  bool quitRequested() const { return quitRequested_; }

 private:
  SdlPlatform() = default;
  Vec2 ToScreen(float x, float y) const;
  void SetPaused(bool paused);

  SDL_Window* window_ = nullptr;
  std::unique_ptr<SdlRenderBackend> render_;
  KeyMap keys_;
  std::map<SDL_JoystickID, SDL_GameController*> controllers_;
  std::optional<SDL_FingerID> finger_;  // only the first finger drives the pointer
  std::function<void(bool)> onPause_;
  std::function<void()> onQuit_;
  bool paused_ = false;
  bool quitRequested_ = false;
  bool swallowReturnUp_ = false;  // the Return of Alt+Return went to the fullscreen toggle
  bool sdlStarted_ = false;
};

}  // namespace eng
