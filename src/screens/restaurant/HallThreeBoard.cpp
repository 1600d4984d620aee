#include "screens/restaurant/HallThreeBoard.h"

namespace game {

ENG_REGISTER(HallThreeBoard, "HallThreeBoard") {}

void HallThreeBoard::OnUIShow(const KelmUI::UIArgs& args) {
  HallBoardBase::OnUIShow(args);
  ins_ = eng::Ref<HallThreeBoard>(this);
}

void HallThreeBoard::OnDestroyed() {
  if (ins_.raw() == this) ins_.reset();
  HallBoardBase::OnDestroyed();
}

}  // namespace game
