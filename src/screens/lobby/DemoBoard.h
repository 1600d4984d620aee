#pragma once
// The sample page: covers whatever the start screen's module shows, can overlay the sample dialog on
// itself, and goes back.
#include "engine/ui/Text.h"
#include "ui/stack/UIBehaviour.h"

namespace game {

class DemoBoard : public KelmUI::UIBehaviour {
 public:
  ENG_OBJECT(DemoBoard, KelmUI::UIBehaviour)
  eng::Ref<eng::ui::Text> status;
  int dialogsOpened = 0;

  // Covers the start screen's module with the page; false when there is no module.
  static bool Show();

  void OnUIShow(const KelmUI::UIArgs& args) override;
  void OnUIResume(bool fromCover) override;
  void OnDialogClick();
  void OnBackClick();
};

}  // namespace game
