#pragma once
// The muffin restaurant's cooking board: one queue per station state for all its stations (there are
// no tray groups). Griddles join over the message bus, plates by calling the board directly. The
// stations and their buttons join it with the muffin restaurant.
#include <span>
#include <vector>

#include "engine/Object.h"
#include "ui/stack/UIBehaviour.h"

namespace game {

class HallOneBoard : public KelmUI::UIBehaviour {
 public:
  ENG_OBJECT(HallOneBoard, KelmUI::UIBehaviour)

  using IdList = std::vector<int>;

  // The board shown last.
  static HallOneBoard* Ins() { return ins_.get(); }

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
