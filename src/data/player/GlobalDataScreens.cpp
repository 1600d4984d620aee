// The player state's look-ups of the screens: which UI module serves the active scene, which cooking
// board is open, whether a station may hand its food over. They are the one place where the data layer
// reaches up to the screens, kept together here so that GlobalData.cpp itself stays below them.
#include "data/player/GlobalData.h"
#include "engine/World.h"
#include "screens/lobby/LobbyUIMod.h"
#include "screens/restaurant/HallBoardBase.h"
#include "screens/restaurant/HallOneBoard.h"
#include "screens/restaurant/HallTwoBoard.h"
#include "screens/restaurant/ModWindowDialog.h"

namespace game {

KelmUI::UIMod<void>* GlobalData::GetCutUiMod() {
  const eng::Scene* scene = eng::SceneManager::GetActiveScene();
  if (scene && scene->buildIndex() == 2) return ModWindowDialog::Ins();
  return LobbyUIMod::Ins();
}

KelmUI::UIBehaviour* GlobalData::CutHallIns(int CutHallIndex) {
  if (CutHallIndex == 2) return HallTwoBoard::Ins();
  return HallOneBoard::Ins();
}

bool GlobalData::CanSwitch(int cutHall, int fsmGroupId) const {
  if (cutHall == 1) return HallOneBoard::Ins() && HallOneBoard::Ins()->IsPlatePosFull();
  if (cutHall >= 2 && cutHall <= 4)
    return HallBoardBase::Ins() && HallBoardBase::Ins()->IsHasEmptyTrayPos(fsmGroupId);
  return false;
}

}  // namespace game
