#pragma once
// The cooking board of restaurant 3: the tray board with its station counts and named ingredient
// buttons. Its chip cooker is not wired yet.
#include "screens/restaurant/HallBoardBase.h"

namespace game {

class HallThreeBoard : public HallBoardBase {
 public:
  ENG_OBJECT(HallThreeBoard, HallBoardBase)
  // The board of this restaurant shown last.
  static HallThreeBoard* Ins() { return ins_.get(); }
  // Covers the level's page with "UI/HallThreeBoard" on the hall UI module.
  static void Show();
  void OnUIShow(const KelmUI::UIArgs& args) override;

  // Bound with the group id, whatever the parameter is called.
  void OnSausageClick(int FsmGroupIndex) { OnMainFoodClick_1(FsmGroupIndex); }
  void OnBasaFishClick(int FsmGroupIndex) { OnMainFoodClick_2(FsmGroupIndex); }
  void OnLettuceClick(int FsmGroupID) { OnPreDishClick(FsmGroupID); }
  void OnHotDogClick(int FsmGroupID) { OnPreDishClick(FsmGroupID); }
  void OnSoySauceClick(int fsmId) { OnDosingOneClick(fsmId); }
  void OnMustardClick(int FsmGroup) { OnDosingOneClick(FsmGroup); }
  void OnLemonClick(int fsmId) { OnDosingTwoClick(fsmId); }

 protected:
  void OnDestroyed() override;

 private:
  inline static eng::Ref<HallThreeBoard> ins_;
};

}  // namespace game
