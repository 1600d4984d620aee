#include "screens/restaurant/HallFourBoard.h"

namespace game {

ENG_REGISTER(HallFourBoard, "HallFourBoard") {}

void HallFourBoard::OnUIShow(const KelmUI::UIArgs& args) {
  HallBoardBase::OnUIShow(args);
  ins_ = eng::Ref<HallFourBoard>(this);
}

void HallFourBoard::OnDestroyed() {
  if (ins_.raw() == this) ins_.reset();
  HallBoardBase::OnDestroyed();
}

}  // namespace game
