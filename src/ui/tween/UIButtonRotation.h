#pragma once
// Turns a button (or `tweenTarget`) by `hover` while the pointer is over it and by `pressed` while it is
// held (Euler angles applied after its rest rotation), back to rest on release and leave.
#include "engine/Component.h"
#include "engine/Element.h"
#include "engine/ui/Events.h"

namespace game {

class UIButtonRotation : public eng::Behaviour,
                         public eng::ui::IPointerEnter,
                         public eng::ui::IPointerExit,
                         public eng::ui::IPointerDown,
                         public eng::ui::IPointerUp {
 public:
  ENG_OBJECT(UIButtonRotation, eng::Behaviour)
  eng::Ref<eng::Element> tweenTarget;  // none: its own element
  eng::Vec3 hover{0, 0, 0};
  eng::Vec3 pressed{0, 0, 0};
  float duration = 0.2f;

  void OnFirstRun() override { Capture(); }
  void OnDisabled() override;
  void OnPointerEnter(eng::ui::PointerEvent& e) override;
  void OnPointerExit(eng::ui::PointerEvent& e) override;
  void OnPointerDown(eng::ui::PointerEvent& e) override;
  void OnPointerUp(eng::ui::PointerEvent& e) override;

  const eng::Quat& restRotation() const { return mRot; }

 private:
  void Capture();
  void Rotation(const eng::Quat& r);
  eng::Quat mRot{1, 0, 0, 0};
  bool mStarted = false;
};

}  // namespace game
