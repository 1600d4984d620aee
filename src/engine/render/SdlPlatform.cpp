/*
 * Opens an SDL window with its renderer and translates SDL events into calls that queue input.
 * Create acquires SDL, the window and the renderer in that order, and the destructor releases them
 * in reverse. Pump hands each pending event to HandleEvent, which sends mouse and finger positions
 * through ToScreen and passes key and button names through the key map. Minimising and app
 * backgrounding share one pause state, so the pause callback hears changes only.
 */
#include "engine/render/SdlPlatform.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/input/Input.h"

namespace eng {

namespace {

constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS;

}  // namespace

std::unique_ptr<SdlPlatform> SdlPlatform::Create(const SdlPlatformOptions& options) {
  // Owned from the start, so an early return runs the destructor, which checks what was actually
  // created.
  std::unique_ptr<SdlPlatform> p(new SdlPlatform());
  if (SDL_InitSubSystem(kSubsystems) != 0) {
    Log::Error("Platform", std::string("cannot start SDL: ") + SDL_GetError());
    return nullptr;
  }
  p->sdlStarted_ = true;

  int w = std::max(options.windowWidth, 1), h = std::max(options.windowHeight, 1);
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0 &&
      (w > usable.w || h > usable.h)) {
    // A tall portrait window does not fit most laptop screens; shrink it, keeping its shape.
    const double s = std::min(static_cast<double>(usable.w) / w, static_cast<double>(usable.h) / h);
    // For example, 540 by 1170 on a usable 1440 by 585 gives s = min(2.67, 0.5), hence 270 by 585.
    // The lower bound of 1 stops an extreme shape from truncating to zero.
    w = std::max(1, static_cast<int>(w * s));
    h = std::max(1, static_cast<int>(h * s));
  }
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  p->window_ =
      SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
  if (!p->window_) {
    Log::Error("Platform", std::string("cannot create the window: ") + SDL_GetError());
    return nullptr;
  }
  p->render_ = SdlRenderBackend::CreateForWindow(p->window_, options.logicalWidth, options.logicalHeight,
                                                 options.vsync);
  if (!p->render_) return nullptr;
  p->keys_ = KeyMap::Load();
  Input::SetTextInputHook([](bool on) {
    if (on)
      SDL_StartTextInput();
    else
      SDL_StopTextInput();
  });
  // SDL starts with text events on; they belong to a focused field only.
  if (!Input::textInputActive()) SDL_StopTextInput();
  return p;
}

SdlPlatform::~SdlPlatform() {
  // The hook is installed only after the renderer exists, so a platform that failed earlier leaves
  // the current hook alone.
  if (render_) Input::SetTextInputHook(nullptr);
  for (auto& [id, gc] : controllers_) SDL_GameControllerClose(gc);
  // The renderer draws into the window, so it has to go before the window does, and both before
  // SDL's video subsystem shuts down.
  render_.reset();
  if (window_) SDL_DestroyWindow(window_);
  if (sdlStarted_) SDL_QuitSubSystem(kSubsystems);
}

bool SdlPlatform::fullscreen() const {
  // The desktop flag is made of several bits and includes the plain fullscreen bit, so a non-zero
  // test would also match exclusive fullscreen.
  return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void SdlPlatform::ToggleFullscreen() {
  if (SDL_SetWindowFullscreen(window_, fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
    Log::Warning("Platform", std::string("cannot switch fullscreen: ") + SDL_GetError());
}

// With a logical height of 1560, an SDL y of 100 from the top becomes 1460 from the bottom.
Vec2 SdlPlatform::ToScreen(float x, float y) const {
  // SDL has already mapped window coordinates into the logical size; flip to y up.
  return {x, static_cast<float>(render_->height()) - y};
}

void SdlPlatform::SetPaused(bool paused) {
  // Minimising and backgrounding may both report the same change; the second report stops here.
  if (paused == paused_) return;
  paused_ = paused;
  if (onPause_) onPause_(paused);
}

void SdlPlatform::Pump() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) HandleEvent(e);
}

void SdlPlatform::HandleEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      // Set before the callback, so quitRequested() is already true inside it.
      quitRequested_ = true;
      if (onQuit_) onQuit_();
      break;

    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const bool down = e.type == SDL_KEYDOWN;
      const SDL_Keycode sym = e.key.keysym.sym;
      const bool isReturn = sym == SDLK_RETURN || sym == SDLK_KP_ENTER;
      // Takes F11 both down and up, Return pressed with Alt, and the release of that Return even
      // if Alt was let go first. None of these reach Input, which would otherwise see a release
      // without its press.
      if (sym == SDLK_F11 || (down && isReturn && (e.key.keysym.mod & KMOD_ALT)) ||
          (!down && isReturn && swallowReturnUp_)) {
        // A held shortcut repeats its key-down; only the first one toggles, or the window would
        // flicker between modes.
        if (down && !e.key.repeat) ToggleFullscreen();
        if (isReturn) swallowReturnUp_ = down;
        break;
      }
      if (e.key.repeat) break;  // Input ignores repeats of a held key anyway
      // Keys without an entry in the key map are dropped.
      if (auto k = keys_.Key(SDL_GetKeyName(sym))) Input::QueueKey(*k, down);
      break;
    }

    case SDL_TEXTINPUT:
      Input::QueueText(e.text.text);
      break;

    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Touches arrive as finger events; SDL's mouse copies of them would press twice.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      Input::QueuePointer(ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)),
                          e.type == SDL_MOUSEBUTTONDOWN, false);
      break;

    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      Input::QueuePointerMove(ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)),
                              false);
      break;

    case SDL_MOUSEWHEEL:
      if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
      // SDL negates the values when the system scrolls in the flipped direction; negating again
      // gives one sign convention.
      Input::QueueWheel(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.preciseY : e.wheel.preciseY);
      break;

    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // The first finger down claims the pointer, and others are ignored until it lifts. A second
      // finger still resting then does not take over, since only a new touch can claim. A touch at
      // (0.5, 0.25) on a 720 by 1560 view lands at (360, 1170) after the flip.
      if (e.type == SDL_FINGERDOWN && !finger_) finger_ = e.tfinger.fingerId;
      if (!finger_ || *finger_ != e.tfinger.fingerId) break;
      // Finger positions come normalised to the logical viewport.
      const Vec2 pos = ToScreen(e.tfinger.x * static_cast<float>(render_->width()),
                                e.tfinger.y * static_cast<float>(render_->height()));
      if (e.type == SDL_FINGERMOTION) {
        Input::QueuePointerMove(pos, true);
      } else {
        Input::QueuePointer(pos, e.type == SDL_FINGERDOWN, true);
        // Released only after its up event is queued, so the press is closed before another finger
        // can start one.
        if (e.type == SDL_FINGERUP) finger_.reset();
      }
      break;
    }

    case SDL_CONTROLLERDEVICEADDED:
      // For an added device, which is a device index; for a removed one it is the instance id.
      // Keying the map by instance id lets the removal case find its entry.
      if (SDL_GameController* gc = SDL_GameControllerOpen(e.cdevice.which)) {
        const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(gc));
        // SDL counts opens of the same controller, so closing the duplicate drops just the extra
        // reference and the stored handle stays usable.
        if (!controllers_.emplace(id, gc).second)
          SDL_GameControllerClose(gc);  // already open
        else
          Log::Info("Platform", std::string("controller: ") + SDL_GameControllerName(gc));
      }
      break;

    case SDL_CONTROLLERDEVICEREMOVED:
      if (auto it = controllers_.find(e.cdevice.which); it != controllers_.end()) {
        SDL_GameControllerClose(it->second);
        controllers_.erase(it);
      }
      break;

    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      // SDL returns null for a button it has no name for, and such a button is ignored.
      if (const char* name =
              SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(e.cbutton.button)))
        if (auto k = keys_.Button(name)) Input::QueueKey(*k, e.type == SDL_CONTROLLERBUTTONDOWN);
      break;

    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
          // Releases that happen while another window has focus may not arrive here, so the held
          // finger and the input state are dropped now.
          finger_.reset();
          Input::Reset();
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
          SetPaused(true);
          break;
        case SDL_WINDOWEVENT_RESTORED:
          SetPaused(false);
          break;
        default:
          break;
      }
      break;

    // Mobile systems report backgrounding through these app events; they feed the same state as
    // minimising.
    case SDL_APP_WILLENTERBACKGROUND:
      SetPaused(true);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      SetPaused(false);
      break;

    default:
      break;
  }
}

}  // namespace eng
