/*
 * Switches between a green and a yellow countdown ring. The public modes differ only in the
 * colour, easing, end reset and returned tween they pass to Fill, which swaps the backgrounds,
 * empties both rings, shows the element and starts the tween that drives fillAmount. A fill must
 * go through Fill, because the completion step that runs the caller's callback is attached there.
 */
#include "gameplay/stations/TimerImg.h"

#include "engine/Element.h"
#include "engine/Log.h"
#include "engine/ReflectionJson.h"
#include "engine/tween/Tweens.h"

namespace game {

ENG_REGISTER(TimerImg, "TimerImg") {
  t.Field("timerBgGreen", &TimerImg::timerBgGreen)
      .Field("timerBgRed", &TimerImg::timerBgRed)
      .Field("greenImg", &TimerImg::greenImg)
      .Field("yellowImg", &TimerImg::yellowImg)
      .Field("isStartTimer", &TimerImg::isStartTimer)
      .Field("isEnableYellow", &TimerImg::isEnableYellow)
      .Field("cdTime", &TimerImg::cdTime);
}

namespace {

constexpr const char* kTag = "TimerImg";

void SetShown(const eng::Ref<eng::ui::Image>& img, bool shown) {
  if (eng::ui::Image* i = img.get()) i->element().SetActive(shown);
}

}  // namespace

void TimerImg::FillTimerImgGreen(float coldTime, Finish onFinish) {
  Fill(true, eng::Ease::Linear, coldTime, false, std::move(onFinish));
}

void TimerImg::FillTimerImgGreenEndReset(float coldTime, Finish onFinish) {
  Fill(true, eng::Ease::Linear, coldTime, true, std::move(onFinish));
}

// The easing shapes what the player sees, not the duration. Halfway through a 4 second fill,
// Linear shows 0.5 of the ring and OutQuad shows 0.75.
eng::Tween TimerImg::FillTimerImgGreenCanStop(float coldTime, Finish onFinish) {
  return Fill(true, eng::Ease::OutQuad, coldTime, false, std::move(onFinish));
}

void TimerImg::FillTimerImgYellow(float coldTime, Finish onFinish) {
  Fill(false, eng::Ease::OutQuad, coldTime, false, std::move(onFinish));
}

eng::Tween TimerImg::FillTimerImgYellowCanStop(float coldTime, Finish onFinish) {
  return Fill(false, eng::Ease::Linear, coldTime, false, std::move(onFinish));
}

// Empties both rings because Fill hides only the unused background, so a ring left over from the
// other mode would stay visible.
void TimerImg::ResetFills() {
  if (eng::ui::Image* g = greenImg.get()) g->fillAmount = 0;
  if (eng::ui::Image* y = yellowImg.get()) y->fillAmount = 0;
}

eng::Tween TimerImg::Fill(bool green, eng::Ease ease, float coldTime, bool resetAtEnd, Finish onFinish) {
  SetShown(green ? timerBgGreen : timerBgRed, true);
  SetShown(green ? timerBgRed : timerBgGreen, false);
  ResetFills();
  element().SetActive(true);

  eng::Ref<eng::ui::Image> fill = green ? greenImg : yellowImg;
  // A missing ring is a scene fault; the station still gets its callback on time so it never stalls.
  if (!fill) eng::Log::Error(kTag, element().Path() + ": no " + (green ? "greenImg" : "yellowImg"));
  // Owned by the timer: the fill dies with the station's timer, not with a ring missing from the scene.
  eng::Tween tween = eng::Tweens::Float(
      this, [fill] { return fill ? fill->fillAmount : 0.f; },
      [fill](float v) {
        if (eng::ui::Image* i = fill.get()) i->fillAmount = v;
      },
      1.f, coldTime);
  tween.From(0.f).SetEase(ease);
  eng::Ref<TimerImg> self(this);
  tween.OnComplete([self, resetAtEnd, onFinish = std::move(onFinish)] {
    // The reset comes before the callback so that it cannot wipe a fill the callback starts. It
    // needs the timer to exist; the callback does not.
    if (resetAtEnd && self) self->ResetFills();
    if (onFinish) onFinish();
  });
  return tween;
}

}  // namespace game
