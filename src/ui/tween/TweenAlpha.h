#pragma once
// Fades the alpha of the element's UI graphic (or the first one below it), keeping its colour. With
// AutoDisableByAlpha a faded-out graphic is switched off, so it is not drawn and takes no taps.
#include "engine/ui/Graphic.h"
#include "ui/tween/UITweener.h"

namespace game {

class TweenAlpha : public UITweener {
 public:
  ENG_OBJECT(TweenAlpha, UITweener)
  float from = 1;
  float to = 1;
  bool AutoDisableByAlpha = true;

  float value();
  void set_value(float alpha);

  static TweenAlpha* Begin(eng::Element& element, float duration, float alpha);
  void SetStartToCurrentValue() override { from = value(); }
  void SetEndToCurrentValue() override { to = value(); }

 protected:
  void OnUpdate(float factor, bool isFinished) override;

 private:
  eng::ui::MaskableGraphic* Target();
  eng::Ref<eng::ui::MaskableGraphic> mMaskableGraphic;
  eng::Color mColor;  // the graphic's colour as last read
};

}  // namespace game
