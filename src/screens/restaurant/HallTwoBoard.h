#pragma once
// The cooking board of restaurant 2: the tray board with its own published instance.
#include "screens/restaurant/HallBoardBase.h"

namespace game {

class HallTwoBoard : public HallBoardBase {
 public:
  ENG_OBJECT(HallTwoBoard, HallBoardBase)
  // The board of this restaurant shown last.
  static HallTwoBoard* Ins() { return ins_.get(); }
  void OnUIShow(const KelmUI::UIArgs& args) override;

 protected:
  void OnDestroyed() override;

 private:
  inline static eng::Ref<HallTwoBoard> ins_;
};

}  // namespace game
