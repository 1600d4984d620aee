#pragma once
// The muffin restaurant's cooking board: one queue per station state for all its stations (there are
// no tray groups). Griddles join over the message bus, plates by calling the board directly; each
// ingredient button fires its event at the waiting station with the lowest id.
#include <span>
#include <vector>

#include "engine/Element.h"
#include "engine/Object.h"
#include "gameplay/stations/ComalStateControl.h"
#include "gameplay/stations/DrinkStateControl.h"
#include "gameplay/stations/MuffinStateControl.h"
#include "ui/stack/UIBehaviour.h"

namespace game {

class HallOneBoard : public KelmUI::UIBehaviour {
 public:
  ENG_OBJECT(HallOneBoard, KelmUI::UIBehaviour)

  using IdList = std::vector<int>;

  // The board shown last.
  static HallOneBoard* Ins() { return ins_.get(); }
  // Covers the level's page with "UI/HallOneBoard" on the hall UI module.
  static void Show();

  // From the scene. Each hub pair names one transform: children are counted and collected through
  // comalsTrans / platesTrans and activated through ComalHub / PlatesHub (either may stand for both).
  eng::Ref<eng::Element> ComalHub, comalsTrans, PlatesHub, platesTrans;
  std::vector<eng::Ref<eng::Element>> HallObjs;  // unlockable items in unlock-sequence order
  eng::Ref<DrinkStateControl> _DrinkStateControl;

  // Built when shown.
  std::vector<int> cutHallItemLevelArr;  // entry 2 drink machine, 3 griddle, 4 plate
  std::vector<eng::Ref<ComalStateControl>> comalStateCtrlList;
  std::vector<eng::Ref<MuffinStateControl>> muffinStateControls;

  IdList seqComal, seqPlate, seqIndexForMapleAndMayo, seqIndexForCheese, seqIndexForStrawberry;

  void OnUIShow(const KelmUI::UIArgs& args) override;
  void OnUIClose() override;

  // Adding appends, removing drops the first occurrence.
  void AddPlateIndex(int id);
  void RemovePlateIndex(int id);
  void AddOriginalFoodIndex(int id);
  void RemoveOriginalFoodIndex(int id);
  void AddCheeseSeqIndexList(int id);
  void RemoveCheeseSeqIndexList(int id);
  void AddStrawberrySeqIndexList(int id);
  void RemoveStrawberrySeqIndexList(int id);
  // Griddle messages; the group id means nothing here.
  void InSertComalIndex(int groupId, int comalIndex);
  void RemoveComalIndex(int groupId, int comalIndex);
  void SetComalsArray(int) {}

  // Item levels, unlocked items, and as many griddles and plates as their levels allow (level + 1, the
  // last children first), each started empty.
  void DataInit();

  // Buttons: one event at the lowest waiting station of one queue.
  void OnCakeButtonClick();
  void OnFinshMuffinClick();
  void OnMayonnaiseClick();
  void OnMapleClick();
  void OnStrawberryJamClick();
  void OnCheeseClick();
  void OnFinishedFoodClick(int CutFsmId);
  // A griddle handed its muffin over (any group): the lowest empty plate takes it.
  void OnFinishedMuffinClicked(int groupId);
  // An order took the dish of plate `CutFsmId`: the plate empties.
  void OnFindFoodSucceed(int CutFsmId);

  // 0 for an empty list, else the smallest id.
  static int GetCutIndex(const IdList& ids);
  // True when a plate is free (the name says "full", the answer means "a place is free").
  bool IsPlatePosFull() const { return !seqPlate.empty(); }
  // Takes the first free entry of the first four slots: sets it to its position + 1 and returns that;
  // 0 when all four are taken.
  static int GetCutSeqIndex(std::span<int> slots);

 protected:
  void OnDestroyed() override;

 private:
  void RemoveListeners();

  inline static eng::Ref<HallOneBoard> ins_;
  bool listening_ = false;
};

}  // namespace game
