#pragma once
// Fades a canvas group: the element's own, else the first one below it, else one it adds.
#include "engine/ui/Canvas.h"
#include "ui/tween/UITweener.h"

namespace game {

class TweenCanvasGroupAlpha : public UITweener {
 public:
  ENG_OBJECT(TweenCanvasGroupAlpha, UITweener)
  float from = 1;
  float to = 1;

  float value();
  void set_value(float alpha);

  static TweenCanvasGroupAlpha* Begin(eng::Element& element, float duration, float alpha);
  void SetStartToCurrentValue() override { from = value(); }
  void SetEndToCurrentValue() override { to = value(); }

 protected:
  void OnUpdate(float factor, bool isFinished) override;

 private:
  eng::ui::CanvasGroup* Target();
  eng::Ref<eng::ui::CanvasGroup> mCanvasGroup;
};

}  // namespace game
