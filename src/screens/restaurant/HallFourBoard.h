#pragma once
// The cooking board of restaurant 4: the tray board with its station counts and named ingredient
// buttons. Its egg cooker and cake griddle are not wired yet.
#include "screens/restaurant/HallBoardBase.h"

namespace game {

class HallFourBoard : public HallBoardBase {
 public:
  ENG_OBJECT(HallFourBoard, HallBoardBase)
  // The board of this restaurant shown last.
  static HallFourBoard* Ins() { return ins_.get(); }
  // Covers the level's page with "UI/HallFourBoard" on the hall UI module.
  static void Show();
  void OnUIShow(const KelmUI::UIArgs& args) override;

  // Bound with the group id, whatever the parameter is called.
  void OnSteakClick(int fsmId) { OnMainFoodClick_1(fsmId); }
  void OnNoodlesClick(int fsmId) { OnMainFoodClick_2(fsmId); }
  void OnBlackPepperClick(int fsmId) { OnDosingOneClick(fsmId); }
  void OnTomotoClick(int fsmId) { OnDosingOneClick(fsmId); }
  void OnBroccoli(int fsmId) { OnDosingTwoClick(fsmId); }
  void OnDosingWithCheck(int) {}

 protected:
  void OnDestroyed() override;

 private:
  inline static eng::Ref<HallFourBoard> ins_;
};

}  // namespace game
