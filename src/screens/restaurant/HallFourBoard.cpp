/*
 * Registers the button handlers of restaurant 4's board by name and starts its stations when
 * shown. The base show runs first, then the board is published for Ins(), then ShowStations gets
 * the restaurant number and its item-level entries.
 */
#include "screens/restaurant/HallFourBoard.h"

namespace game {

ENG_REGISTER(HallFourBoard, "HallFourBoard") {
  t.Method("OnSteakClick", &HallFourBoard::OnSteakClick)
      .Method("OnNoodlesClick", &HallFourBoard::OnNoodlesClick)
      .Method("OnBlackPepperClick", &HallFourBoard::OnBlackPepperClick)
      .Method("OnTomotoClick", &HallFourBoard::OnTomotoClick)
      .Method("OnBroccoli", &HallFourBoard::OnBroccoli)
      .Method("OnDosingWithCheck", &HallFourBoard::OnDosingWithCheck);
}

void HallFourBoard::Show() {
  CoverHall("UI/HallFourBoard");
}

void HallFourBoard::OnUIShow(const KelmUI::UIArgs& args) {
  HallBoardBase::OnUIShow(args);
  ins_ = eng::Ref<HallFourBoard>(this);
  ShowStations(4, {.comal1 = 5, .comal2 = 4, .tray1 = 8, .tray2 = 7});
}

void HallFourBoard::OnDestroyed() {
  // A board shown later may hold the slot by now, so it is cleared only by its current holder.
  if (ins_.raw() == this) ins_.reset();
  HallBoardBase::OnDestroyed();
}

}  // namespace game
