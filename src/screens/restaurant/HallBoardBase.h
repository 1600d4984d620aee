#pragma once
// The cooking board of restaurants 2 to 4: per tray group (1 and 2) it keeps the ids of the stations
// waiting in each state, fed by the stations over the message bus, so an ingredient button can fire its
// event at the waiting station with the lowest id. The restaurant boards derive from it and set up their
// griddles, trays and drink machine when shown.
#include <array>
#include <functional>
#include <initializer_list>
#include <vector>

#include "engine/Element.h"
#include "engine/Object.h"
#include "gameplay/stations/ComalStateControl.h"
#include "gameplay/stations/DrinkStateControl.h"
#include "gameplay/stations/TrayStateControl.h"
#include "ui/stack/UIBehaviour.h"

namespace game {

class HallBoardBase : public KelmUI::UIBehaviour {
 public:
  ENG_OBJECT(HallBoardBase, KelmUI::UIBehaviour)

  using IdList = std::vector<int>;
  using GroupQueues = std::array<IdList, 2>;  // index 0 is group 1
  using ComalList = std::vector<eng::Ref<ComalStateControl>>;
  using TrayList = std::vector<eng::Ref<TrayStateControl>>;

  // The board shown last.
  static HallBoardBase* Ins() { return ins_.get(); }

  // From the scene: the griddles and trays of groups 1 and 2 are the children of these, in child order.
  eng::Ref<eng::Element> ComalHub1, ComalHub2, TrayHub1, TrayHub2;
  // From the scene (restaurant boards): the drink machine and the unlockable items in unlock order.
  eng::Ref<DrinkStateControl> _DrinkStateControl;
  std::vector<eng::Ref<eng::Element>> hallItemList;

  // Built when shown.
  ComalList comalStateControls;  // group 1 first, then group 2
  TrayList trayStateControls1, trayStateControls2;
  int comal1Level = 0, comal2Level = 0, tray1Level = 0, tray2Level = 0;

  GroupQueues seqComals, seqTrays, preDishes, seqDoSingOne, seqDoSingTwo;

  // The queue of a group (1 or 2); null for any other group id.
  static IdList* ForGroup(GroupQueues& queues, int groupId);
  // The trays of a group (1 or 2); null for any other group id.
  TrayList* TrayStateControlGroup(int groupId);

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

  // Ingredient buttons (bound with the group id): one event at the group's lowest waiting station.
  void OnMainFoodClick_1(int group);
  void OnMainFoodClick_2(int group);
  void OnPreDishClick(int group);
  void OnDosingOneClick(int group);
  void OnDosingTwoClick(int group);
  // As OnDosingTwoClick; `findIt` runs only when a tray received the topping.
  void OnDosingTwoClickForEgg(int group, std::function<void()> findIt);
  // A griddle of the group handed its food over: the group's lowest waiting tray takes it.
  void OnFinishedFoodClicked(int groupId);
  // An order took the dish of tray `fsmId`: the tray empties.
  void OnFindFoodSucceed(int fsmId);

  // Activate the first n children of each hub and start their stations.
  void InitComalFsmByNum(int comal1Level, int comal2Level);
  void InitTrayFsmByNum(int cutTrayLevel1, int cutTrayLevel2);
  // Shows item i of hallItemList exactly when entry i of the level's unlock sequence of `hall` is 1.
  void UnlockCutItem(int hall);

  // 0 for an empty list (0 names no station), else the smallest id.
  static int GetCutIndex(const IdList& ids);
  // Whether a tray of the group can take a cooked item.
  bool IsHasEmptyTrayPos(int FsmGroupId) const;

 protected:
  // The item-level entries a restaurant board reads its station counts from.
  struct StationEntries {
    size_t comal1, comal2, tray1, tray2;
  };
  // What every restaurant board does when shown, after the base show: counts, stations, drink machine,
  // unlocked items.
  void ShowStations(int hall, const StationEntries& entries);
  // Covers the level's board page with the template at `path` on the hall UI module.
  static void CoverHall(const char* path);
  void OnDestroyed() override;

 private:
  void AddListeners();
  void RemoveListeners();
  int LowestOf(GroupQueues& queues, int group);
  // Fires at the trays of one group; true when a tray of that id was found.
  bool FireAtGroupTray(int group, int fsmId, FsmEventID eventId);

  inline static eng::Ref<HallBoardBase> ins_;
  bool listening_ = false;
};

}  // namespace game
