/*
 * Keeps one click count, which the first button raises and writes to the label and the second
 * passes on to the sample dialog.
 */
#include "screens/lobby/DemoPanel.h"

#include <string>

#include "engine/ReflectionJson.h"
#include "screens/lobby/DemoDialog.h"

namespace game {

ENG_REGISTER(DemoPanel, "DemoPanel") {
  t.Field("label", &DemoPanel::label)
      .Field("clicks", &DemoPanel::clicks)
      .Method("OnButtonClick", &DemoPanel::OnButtonClick)
      .Method("OnDialogButtonClick", &DemoPanel::OnDialogButtonClick);
}

void DemoPanel::OnButtonClick() {
  // Counted even without a label, as the dialog reports the number too.
  ++clicks;
  if (eng::ui::Text* t = label.get()) t->text = "Served " + std::to_string(clicks) + " 份";
}

void DemoPanel::OnDialogButtonClick() {
  DemoDialog::Show("Muffins served so far: ", clicks);
}

}  // namespace game
