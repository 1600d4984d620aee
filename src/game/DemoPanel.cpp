/*
 * Counts button clicks and shows the total in a label; without a label the count still goes up.
 */
#include "game/DemoPanel.h"

#include <string>

namespace game {

ENG_REGISTER(DemoPanel, "DemoPanel") {
  t.Field("label", &DemoPanel::label)
      .Field("clicks", &DemoPanel::clicks)
      .Method("OnButtonClick", &DemoPanel::OnButtonClick);
}

void DemoPanel::OnButtonClick() {
  ++clicks;
  if (eng::ui::Text* t = label.get()) t->text = "Served " + std::to_string(clicks) + " 份";
}

}  // namespace game
