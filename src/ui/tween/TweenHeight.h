#pragma once
// Tweens the height of the element's rect size in whole units; the other side is left as it is.
#include "engine/Transform.h"
#include "ui/tween/UITweener.h"

namespace game {

class TweenHeight : public UITweener {
 public:
  ENG_OBJECT(TweenHeight, UITweener)
  int from = 100;
  int to = 100;
  bool updateTable = false;  // kept with the template; nothing reads it

  // The height truncated toward zero; 0 without a rect.
  int value();
  void set_value(int height);

  static TweenHeight* Begin(eng::RectTransform& rect, float duration, int height);
  void SetStartToCurrentValue() override { from = value(); }
  void SetEndToCurrentValue() override { to = value(); }
  void SetCurrentValueToStart() { set_value(from); }
  void SetCurrentValueToEnd() { set_value(to); }

 protected:
  void OnUpdate(float factor, bool isFinished) override;

 private:
  eng::RectTransform* Target();
  eng::RectTransform* mRectTransform = nullptr;
};

}  // namespace game
