#pragma once
// Tints every colour target of its element: the UI graphic, the renderer's own material and the light
// (which is switched off when the colour is all but black). Without any of those, the first UI graphic
// below the element.
#include "engine/render/Camera.h"
#include "engine/render/Particles.h"
#include "engine/ui/Graphic.h"
#include "ui/tween/UITweener.h"

namespace game {

class TweenColor : public UITweener {
 public:
  ENG_OBJECT(TweenColor, UITweener)
  eng::Color from{1, 1, 1, 1};
  eng::Color to{1, 1, 1, 1};

  // The graphic's colour, else the light's, else the material's, else opaque black.
  eng::Color value();
  void set_value(const eng::Color& c);

  static TweenColor* Begin(eng::Element& element, float duration, const eng::Color& color);
  void SetStartToCurrentValue() override { from = value(); }
  void SetEndToCurrentValue() override { to = value(); }
  void SetCurrentValueToStart() { set_value(from); }
  void SetCurrentValueToEnd() { set_value(to); }

 protected:
  void OnUpdate(float factor, bool isFinished) override;

 private:
  void Cache();
  bool mCached = false;
  eng::Ref<eng::ui::MaskableGraphic> mMaskableGraphic;
  eng::Ref<eng::Material> mMat;
  eng::Ref<eng::Light> mLight;
};

}  // namespace game
