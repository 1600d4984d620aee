#pragma once
// Shows (state true) or hides another element when its button is clicked.
#include "engine/Component.h"
#include "engine/Element.h"
#include "engine/ui/Events.h"

namespace game {

class UIButtonActivate : public eng::Behaviour, public eng::ui::IPointerClick {
 public:
  ENG_OBJECT(UIButtonActivate, eng::Behaviour)
  eng::Ref<eng::Element> target;
  bool state = true;

  void OnPointerClick(eng::ui::PointerEvent& e) override;
};

}  // namespace game
