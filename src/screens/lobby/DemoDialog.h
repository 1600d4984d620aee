#pragma once
// The sample dialog of the start screen: shown over a page with a backdrop, it shows a line and a count
// given as show arguments, closes with Back and can cover itself with the sample page.
#include <string>

#include "engine/ui/Text.h"
#include "ui/stack/UIBehaviour.h"

namespace game {

class DemoDialog : public KelmUI::UIBehaviour {
 public:
  ENG_OBJECT(DemoDialog, KelmUI::UIBehaviour)
  eng::Ref<eng::ui::Text> message;
  eng::Ref<eng::ui::Text> status;

  // Overlays `backdrop` and the dialog on the start screen's module; false when there is no module.
  static bool Show(const std::string& line, int count, const std::string& backdrop = "UI/AlphaBGBlock");

  void OnUIShowArgs(const std::string& line, int count);
  void OnUIResume(bool fromCover) override;
  void OnCloseClick();
  void OnNextPageClick();
};

}  // namespace game
