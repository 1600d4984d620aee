#pragma once
// The cooking board of restaurant 4: the tray board with its own published instance.
#include "screens/restaurant/HallBoardBase.h"

namespace game {

class HallFourBoard : public HallBoardBase {
 public:
  ENG_OBJECT(HallFourBoard, HallBoardBase)
  // The board of this restaurant shown last.
  static HallFourBoard* Ins() { return ins_.get(); }
  void OnUIShow(const KelmUI::UIArgs& args) override;

 protected:
  void OnDestroyed() override;

 private:
  inline static eng::Ref<HallFourBoard> ins_;
};

}  // namespace game
