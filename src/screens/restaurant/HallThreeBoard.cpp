/*
 * Registers the ingredient buttons of restaurant 3's board by name and starts its stations when
 * shown. The base show runs first, then the board is published for Ins(), and ShowStations comes
 * last with the restaurant number and its item-level entries.
 */
#include "screens/restaurant/HallThreeBoard.h"

namespace game {

ENG_REGISTER(HallThreeBoard, "HallThreeBoard") {
  t.Method("OnSausageClick", &HallThreeBoard::OnSausageClick)
      .Method("OnBasaFishClick", &HallThreeBoard::OnBasaFishClick)
      .Method("OnLettuceClick", &HallThreeBoard::OnLettuceClick)
      .Method("OnHotDogClick", &HallThreeBoard::OnHotDogClick)
      .Method("OnSoySauceClick", &HallThreeBoard::OnSoySauceClick)
      .Method("OnMustardClick", &HallThreeBoard::OnMustardClick)
      .Method("OnLemonClick", &HallThreeBoard::OnLemonClick);
}

void HallThreeBoard::Show() {
  CoverHall("UI/HallThreeBoard");
}

void HallThreeBoard::OnUIShow(const KelmUI::UIArgs& args) {
  HallBoardBase::OnUIShow(args);
  ins_ = eng::Ref<HallThreeBoard>(this);
  ShowStations(3, {.comal1 = 5, .comal2 = 4, .tray1 = 8, .tray2 = 9});
}

void HallThreeBoard::OnDestroyed() {
  // Leaves the slot alone when another board of this type has been published since.
  if (ins_.raw() == this) ins_.reset();
  HallBoardBase::OnDestroyed();
}

}  // namespace game
