#pragma once
// A breathing dot: pulses its scale for ever, odd and even points out of step (RandomPoints numbers
// them by their place under it).
#include "engine/Component.h"
#include "engine/Element.h"
#include "engine/Object.h"

namespace game {

class BreathPoint : public eng::Behaviour {
 public:
  ENG_OBJECT(BreathPoint, eng::Behaviour)

  static constexpr float kBreathTime = 2.f;
  static constexpr float kEvenStartScale = 0.1f;

  int pointIndex = 0;
  // What pulses; its own element when unset.
  eng::Ref<eng::Element> rectTransform;

 protected:
  // Odd points shrink from 1 to 0, even ones grow from 0.1 to 1, each over 2 s and back.
  void OnFirstRun() override;
};

}  // namespace game
