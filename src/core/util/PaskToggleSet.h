#pragma once
// Shows one of two elements by the state of the toggle on the same element: `onNode` while it is on,
// `offNode` while it is off.
#include "engine/Component.h"
#include "engine/Element.h"
#include "engine/ui/Toggle.h"

namespace game {

class PaskToggleSet : public eng::Behaviour {
 public:
  ENG_OBJECT(PaskToggleSet, eng::Behaviour)
  eng::Ref<eng::Element> onNode;
  eng::Ref<eng::Element> offNode;

  void Refresh();

 protected:
  void OnCreated() override;
  void OnDestroyed() override;

 private:
  void OnToggleChanged(bool on);
  eng::Ref<eng::ui::Toggle> _toggle;
};

}  // namespace game
