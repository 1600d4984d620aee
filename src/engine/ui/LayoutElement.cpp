/*
 * Registers the layout sizes and the ignoreLayout switch with reflection under the names used
 * here, so a renamed member can keep its registered name.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/ReflectionJson.h"

namespace eng::ui {

ENG_REGISTER(LayoutElement, "LayoutElement") {
  t.Field("minWidth", &LayoutElement::minWidth)
      .Field("minHeight", &LayoutElement::minHeight)
      .Field("preferredWidth", &LayoutElement::preferredWidth)
      .Field("preferredHeight", &LayoutElement::preferredHeight)
      .Field("flexibleWidth", &LayoutElement::flexibleWidth)
      .Field("flexibleHeight", &LayoutElement::flexibleHeight)
      .Field("ignoreLayout", &LayoutElement::ignoreLayout);
}

}  // namespace eng::ui
