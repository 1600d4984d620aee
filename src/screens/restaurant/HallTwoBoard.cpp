#include "screens/restaurant/HallTwoBoard.h"

namespace game {

ENG_REGISTER(HallTwoBoard, "HallTwoBoard") {}

void HallTwoBoard::OnUIShow(const KelmUI::UIArgs& args) {
  HallBoardBase::OnUIShow(args);
  ins_ = eng::Ref<HallTwoBoard>(this);
}

void HallTwoBoard::OnDestroyed() {
  if (ins_.raw() == this) ins_.reset();
  HallBoardBase::OnDestroyed();
}

}  // namespace game
