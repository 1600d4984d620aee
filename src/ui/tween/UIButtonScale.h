#pragma once
// Scales a button (or `tweenTarget`) to `hover` while the pointer is over it and to `pressed` while it
// is held, back to its rest scale on release and leave. The scales are absolute, not relative to rest.
#include "engine/Component.h"
#include "engine/Element.h"
#include "engine/ui/Events.h"

namespace game {

class UIButtonScale : public eng::Behaviour,
                      public eng::ui::IPointerEnter,
                      public eng::ui::IPointerExit,
                      public eng::ui::IPointerDown,
                      public eng::ui::IPointerUp {
 public:
  ENG_OBJECT(UIButtonScale, eng::Behaviour)
  eng::Ref<eng::Element> tweenTarget;  // none: its own element
  eng::Vec3 hover{1, 1, 1};
  eng::Vec3 pressed{0.95f, 0.95f, 0.95f};
  float duration = 0.1f;

  void OnFirstRun() override { Capture(); }
  void OnDisabled() override;
  void OnPointerEnter(eng::ui::PointerEvent& e) override;
  void OnPointerExit(eng::ui::PointerEvent& e) override;
  void OnPointerDown(eng::ui::PointerEvent& e) override;
  void OnPointerUp(eng::ui::PointerEvent& e) override;

  const eng::Vec3& restScale() const { return mScale; }

 private:
  // Takes the rest scale once, at the first run or at the first event if that comes sooner.
  void Capture();
  void Scale(const eng::Vec3& s);
  eng::Vec3 mScale{1, 1, 1};
  bool mStarted = false;
};

}  // namespace game
