#pragma once
// The cooking board of restaurant 3: the tray board with its own published instance.
#include "screens/restaurant/HallBoardBase.h"

namespace game {

class HallThreeBoard : public HallBoardBase {
 public:
  ENG_OBJECT(HallThreeBoard, HallBoardBase)
  // The board of this restaurant shown last.
  static HallThreeBoard* Ins() { return ins_.get(); }
  void OnUIShow(const KelmUI::UIArgs& args) override;

 protected:
  void OnDestroyed() override;

 private:
  inline static eng::Ref<HallThreeBoard> ins_;
};

}  // namespace game
