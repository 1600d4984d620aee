#pragma once
// The busy indicator, placed in the scene. It shows only when a wait lasts longer than a second, so
// quick answers never flash it; the second is real time, as the game may be frozen meanwhile. While shown
// (even still transparent) it takes the taps meant for the screen beneath.
#include "core/singleton/Singleton.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/Canvas.h"

namespace game {

class WaitTip : public Singleton<WaitTip> {
 public:
  ENG_OBJECT(WaitTip, eng::Behaviour)

  static constexpr float kShowDelay = 1.f;
  static constexpr float kFadeTime = 0.1f;

  eng::Ref<eng::ui::CanvasGroup> CanvasGroup;

  static WaitTip* Ins() { return Singleton<WaitTip>::Ins(); }

  // Starts the indicator: it becomes visible one second of real time later. Each call waits on its own.
  void Show();
  // Stops and hides it at once, cancelling every pending Show.
  void Hide();

 protected:
  void OnCreated() override;
  void OnDisabled() override;

 private:
  eng::Routine ShowLater();
  // Stops the pending shows and fades and makes it transparent.
  void Reset();
};

}  // namespace game
