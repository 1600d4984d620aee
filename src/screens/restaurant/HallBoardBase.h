#pragma once
// The cooking board of restaurants 2 to 4: per tray group (1 and 2) it keeps the ids of the stations
// waiting in each state, fed by the stations over the message bus, so a button can pick the waiting
// station with the lowest id. The stations and their buttons join it with the tray restaurants.
#include <array>
#include <vector>

#include "engine/Object.h"
#include "ui/stack/UIBehaviour.h"

namespace game {

class HallBoardBase : public KelmUI::UIBehaviour {
 public:
  ENG_OBJECT(HallBoardBase, KelmUI::UIBehaviour)

  using IdList = std::vector<int>;
  using GroupQueues = std::array<IdList, 2>;  // index 0 is group 1

  // The board shown last.
  static HallBoardBase* Ins() { return ins_.get(); }

  GroupQueues seqComals, seqTrays, preDishes, seqDoSingOne, seqDoSingTwo;

  // The queue of a group (1 or 2); null for any other group id.
  static IdList* ForGroup(GroupQueues& queues, int groupId);

  void OnUIShow(const KelmUI::UIArgs& args) override;
  void OnUIClose() override;

  // Queue handlers (group id, station id): adding appends, removing drops the first occurrence.
  void InSertComalIndex(int groupId, int fsmId);
  void RemoveComalIndex(int groupId, int fsmId);
  void InSertTrayPreIndex(int groupId, int fsmId);
  void RemoveTrayPreIndex(int groupId, int fsmId);
  void InsertTrayIndex(int groupId, int fsmId);
  void RemoveTrayIndex(int groupId, int fsmId);
  void AddDoSingOneIndex(int groupId, int fsmId);
  void RemoveDoSingOneIndex(int groupId, int fsmId);
  void AddDosingTwoIndex(int groupId, int fsmId);
  void RemoveDoSingTwoIndex(int groupId, int fsmId);

  // 0 for an empty list (0 names no station), else the smallest id.
  static int GetCutIndex(const IdList& ids);
  // Whether a tray of the group can take a cooked item.
  bool IsHasEmptyTrayPos(int FsmGroupId) const;

 protected:
  void OnDestroyed() override;

 private:
  void AddListeners();
  void RemoveListeners();

  inline static eng::Ref<HallBoardBase> ins_;
  bool listening_ = false;
};

}  // namespace game
