#pragma once
// The cooking board of restaurant 2: the tray board with its station counts and named ingredient
// buttons.
#include "screens/restaurant/HallBoardBase.h"

namespace game {

class HallTwoBoard : public HallBoardBase {
 public:
  ENG_OBJECT(HallTwoBoard, HallBoardBase)
  // The board of this restaurant shown last.
  static HallTwoBoard* Ins() { return ins_.get(); }
  // Covers the level's page with "UI/HallTwoBoard" on the hall UI module.
  static void Show();
  void OnUIShow(const KelmUI::UIArgs& args) override;

  // Bound with the group id.
  void OnPepersClick(int fsmGroupId) { OnDosingOneClick(fsmGroupId); }
  void OnTianFuDoClick(int fsmGroupId) { OnDosingOneClick(fsmGroupId); }

 protected:
  void OnDestroyed() override;

 private:
  inline static eng::Ref<HallTwoBoard> ins_;
};

}  // namespace game
