#pragma once
// What the button-feedback components share: their target eases to a hover pose while the pointer is
// over it, to a pressed pose while it is held, and back to the pose it had at rest on release and leave.
// A subclass says what the pose is (a scale, a rotation, an offset) and which tween moves it.
#include "engine/Component.h"
#include "engine/Element.h"
#include "engine/ui/Events.h"

namespace game {

template <class TweenT, class Pose>
class UIButtonFeedback : public eng::Behaviour,
                         public eng::ui::IPointerEnter,
                         public eng::ui::IPointerExit,
                         public eng::ui::IPointerDown,
                         public eng::ui::IPointerUp {
 public:
  eng::Ref<eng::Element> tweenTarget;  // none: its own element
  eng::Vec3 hover{0, 0, 0};
  eng::Vec3 pressed{0, 0, 0};
  float duration = 0.2f;

  void OnFirstRun() override { Capture(); }
  // A button hidden mid-tween comes back at rest, not stuck half pressed.
  void OnDisabled() override {
    eng::Element* target = tweenTarget.get();
    if (!started_ || !target) return;
    if (auto* tw = target->GetComponent<TweenT>()) {
      tw->set_value(rest_);
      tw->set_enabled(false);
    }
  }
  void OnPointerEnter(eng::ui::PointerEvent&) override { GoTo(&UIButtonFeedback::HoverPose); }
  void OnPointerExit(eng::ui::PointerEvent&) override { GoTo(nullptr); }
  void OnPointerDown(eng::ui::PointerEvent&) override { GoTo(&UIButtonFeedback::PressedPose); }
  void OnPointerUp(eng::ui::PointerEvent&) override { GoTo(nullptr); }

 protected:
  virtual Pose ReadRest(eng::Element& target) const = 0;
  virtual Pose HoverPose() const = 0;
  virtual Pose PressedPose() const = 0;
  virtual void Begin(eng::Element& target, const Pose& pose) const = 0;

  // Takes the rest pose once, at the first run or at the first event if that comes sooner.
  void Capture() {
    if (started_) return;
    started_ = true;
    if (!tweenTarget) tweenTarget = &element();
    rest_ = ReadRest(*tweenTarget);
  }

  Pose rest_{};

 private:
  void GoTo(Pose (UIButtonFeedback::*pose)() const) {
    Capture();
    if (eng::Element* target = tweenTarget.get()) Begin(*target, pose ? (this->*pose)() : rest_);
  }

  bool started_ = false;
};

}  // namespace game
