#pragma once
// Carries its element from the placement of `from` (or its own placement when it first ran) to that of
// `to`: world position, world rotation and local scale; with parentWhenFinished it then becomes a child
// of `to`, keeping where it is.
#include "engine/Element.h"
#include "ui/tween/UITweener.h"

namespace game {

class TweenTransform : public UITweener {
 public:
  ENG_OBJECT(TweenTransform, UITweener)
  eng::Ref<eng::Element> from;
  eng::Ref<eng::Element> to;
  bool parentWhenFinished = false;

  static TweenTransform* Begin(eng::Element& element, float duration, eng::Element* to);
  static TweenTransform* Begin(eng::Element& element, float duration, eng::Element* from, eng::Element* to);

 protected:
  void OnUpdate(float factor, bool isFinished) override;

 private:
  eng::Transform* mTrans = nullptr;  // set at the first update, with the placement below
  eng::Vec3 mPos{0, 0, 0};
  eng::Quat mRot{1, 0, 0, 0};
  eng::Vec3 mScale{1, 1, 1};
};

}  // namespace game
