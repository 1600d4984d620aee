/*
 * Registers the two sauce handlers of restaurant 2's board by name and, when shown, runs the base
 * show, publishes the board for Ins() and starts its stations from four item-level entries.
 */
#include "screens/restaurant/HallTwoBoard.h"

namespace game {

ENG_REGISTER(HallTwoBoard, "HallTwoBoard") {
  t.Method("OnPepersClick", &HallTwoBoard::OnPepersClick)
      .Method("OnTianFuDoClick", &HallTwoBoard::OnTianFuDoClick);
}

void HallTwoBoard::Show() {
  CoverHall("UI/HallTwoBoard");
}

void HallTwoBoard::OnUIShow(const KelmUI::UIArgs& args) {
  HallBoardBase::OnUIShow(args);
  ins_ = eng::Ref<HallTwoBoard>(this);
  ShowStations(2, {.comal1 = 4, .comal2 = 3, .tray1 = 6, .tray2 = 5});
}

void HallTwoBoard::OnDestroyed() {
  if (ins_.raw() == this) ins_.reset();
  HallBoardBase::OnDestroyed();
}

}  // namespace game
