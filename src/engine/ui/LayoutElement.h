#pragma once
// Sizes a layout group should give its element instead of the ones its content reports.
#include "engine/Component.h"

namespace eng::ui {

class LayoutElement : public Behaviour {
 public:
  ENG_OBJECT(LayoutElement, Behaviour)
  // -1 leaves a size to the element's content.
  float minWidth = -1;
  float minHeight = -1;
  float preferredWidth = -1;
  float preferredHeight = -1;
  float flexibleWidth = -1;
  float flexibleHeight = -1;
  bool ignoreLayout = false;  // the element is placed by hand, not by its parent's layout
};

}  // namespace eng::ui
