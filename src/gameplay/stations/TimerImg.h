#pragma once
// The round progress timer over a cooking station: a green ring while food cooks or a drink is made,
// a yellow ring on a red background while finished food waits before it burns. Each mode shows its
// background, fills its ring from empty to full over the given seconds of game time, then runs the
// station's callback. The timer never hides itself; its station does.
#include <functional>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"

namespace game {

class TimerImg : public eng::Behaviour {
 public:
  ENG_OBJECT(TimerImg, eng::Behaviour)
  using Finish = std::function<void()>;

  // From the scene: the two backgrounds and the two radial fills (fill amount 0 to 1).
  eng::Ref<eng::ui::Image> timerBgGreen;
  eng::Ref<eng::ui::Image> timerBgRed;
  eng::Ref<eng::ui::Image> greenImg;
  eng::Ref<eng::ui::Image> yellowImg;
  // Kept with the scene data; nothing reads them.
  bool isStartTimer = false;
  bool isEnableYellow = false;
  float cdTime = 0;

  // A new fill never stops one still running: both run and each calls its own callback. Only the
  // CanStop modes can be stopped, by killing the returned tween (which skips the callback).
  void FillTimerImgGreen(float coldTime, Finish onFinish = {});
  // As FillTimerImgGreen, but both rings are emptied again before the callback runs.
  void FillTimerImgGreenEndReset(float coldTime, Finish onFinish = {});
  eng::Tween FillTimerImgGreenCanStop(float coldTime, Finish onFinish = {});
  void FillTimerImgYellow(float coldTime, Finish onFinish = {});
  eng::Tween FillTimerImgYellowCanStop(float coldTime, Finish onFinish = {});

 private:
  // Shows one background, empties both rings, shows the timer and starts the fill of `fill`.
  eng::Tween Fill(bool green, eng::Ease ease, float coldTime, bool resetAtEnd, Finish onFinish);
  void ResetFills();
};

}  // namespace game
