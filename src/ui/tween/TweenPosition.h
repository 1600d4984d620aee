#pragma once
// Moves its element: the world position with `worldSpace`, else the anchored position of a UI element
// (x and y; the third component is ignored), else the local position of an element without a rect.
#include "engine/Transform.h"
#include "ui/tween/UITweener.h"

namespace game {

class TweenPosition : public UITweener {
 public:
  ENG_OBJECT(TweenPosition, UITweener)
  eng::Vec3 from{0, 0, 0};
  eng::Vec3 to{0, 0, 0};
  bool worldSpace = false;
  bool notKanvi = false;  // the element has no rect

  eng::Vec3 value();
  void set_value(const eng::Vec3& v);

  // `from` is read in the space the tween used before; then `to` and the space are set.
  static TweenPosition* Begin(eng::Element& element, float duration, const eng::Vec3& pos,
                              bool isWorldSpace = false);
  void SetStartToCurrentValue() override { from = value(); }
  void SetEndToCurrentValue() override { to = value(); }
  void SetCurrentValueToStart() { set_value(from); }
  void SetCurrentValueToEnd() { set_value(to); }

 protected:
  void OnCreated() override { CacheRect(); }
  void OnUpdate(float factor, bool isFinished) override;

 private:
  void CacheRect();
  eng::RectTransform* mRectTransform = nullptr;
};

}  // namespace game
