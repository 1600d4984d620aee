#pragma once
// Moves a button (or `tweenTarget`) by `hover` while the pointer is over it and by `pressed` while it
// is held, back to its rest position on release and leave. A UI element rests at its anchored position,
// the one its position tween writes, so it returns exactly where it was wherever it is anchored.
#include "engine/Component.h"
#include "engine/Element.h"
#include "engine/ui/Events.h"

namespace game {

class UIButtonOffset : public eng::Behaviour,
                       public eng::ui::IPointerEnter,
                       public eng::ui::IPointerExit,
                       public eng::ui::IPointerDown,
                       public eng::ui::IPointerUp {
 public:
  ENG_OBJECT(UIButtonOffset, eng::Behaviour)
  eng::Ref<eng::Element> tweenTarget;  // none: its own element
  eng::Vec3 hover{0, 0, 0};
  eng::Vec3 pressed{2, -2, 0};
  float duration = 0.2f;

  void OnFirstRun() override { Capture(); }
  void OnDisabled() override;
  void OnPointerEnter(eng::ui::PointerEvent& e) override;
  void OnPointerExit(eng::ui::PointerEvent& e) override;
  void OnPointerDown(eng::ui::PointerEvent& e) override;
  void OnPointerUp(eng::ui::PointerEvent& e) override;

  const eng::Vec3& restPosition() const { return mPos; }

 private:
  void Capture();
  void Offset(const eng::Vec3& p);
  eng::Vec3 mPos{0, 0, 0};
  bool mStarted = false;
};

}  // namespace game
