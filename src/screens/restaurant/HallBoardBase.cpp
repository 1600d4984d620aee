/*
 * Runs a restaurant's board: it switches on as many griddles and trays as the item levels call for
 * and turns clicks into events for the stations' state machines. Messenger messages add and remove
 * station ids in queues, one per step and group, and a click fires at the lowest id waiting for
 * its step. OnUIShow has to clear the queues and start listening before ShowStations initialises
 * the stations, or their first announcements would be lost. Groups are numbered 1 and 2, and id 0
 * stands for no station.
 */
#include "screens/restaurant/HallBoardBase.h"

#include <algorithm>
#include <exception>
#include <string>

#include "core/messaging/Messenger.h"
#include "data/DataController.h"
#include "data/player/GlobalData.h"
#include "engine/Log.h"
#include "engine/ReflectionJson.h"
#include "screens/restaurant/ModWindowHall.h"

namespace game {

ENG_REGISTER(HallBoardBase, "HallBoardBase") {
  t.Field("ComalHub1", &HallBoardBase::ComalHub1)
      .Field("ComalHub2", &HallBoardBase::ComalHub2)
      .Field("TrayHub1", &HallBoardBase::TrayHub1)
      .Field("TrayHub2", &HallBoardBase::TrayHub2)
      .Field("_DrinkStateControl", &HallBoardBase::_DrinkStateControl)
      .Field("hallItemList", &HallBoardBase::hallItemList)
      .Method("OnMainFoodClick_1", &HallBoardBase::OnMainFoodClick_1)
      .Method("OnMainFoodClick_2", &HallBoardBase::OnMainFoodClick_2)
      .Method("OnPreDishClick", &HallBoardBase::OnPreDishClick)
      .Method("OnDosingOneClick", &HallBoardBase::OnDosingOneClick)
      .Method("OnDosingTwoClick", &HallBoardBase::OnDosingTwoClick)
      .Method("OnDosingTwoClickForEgg", &HallBoardBase::OnDosingTwoClickForEgg)
      .Method("OnFinishedFoodClicked", &HallBoardBase::OnFinishedFoodClicked)
      .Method("OnFindFoodSucceed", &HallBoardBase::OnFindFoodSucceed);
}

namespace {

constexpr const char* kTag = "HallBoardBase";

// A null list, which ForGroup returns for an unknown group, is ignored. Duplicates are not
// filtered: an id announced twice is listed twice.
void Append(HallBoardBase::IdList* ids, int fsmId) {
  if (ids) ids->push_back(fsmId);
}

// Takes out one occurrence only: removing 4 from 4, 7, 4 leaves 7, 4. An id that is not listed
// changes nothing.
void RemoveFirst(HallBoardBase::IdList* ids, int fsmId) {
  if (!ids) return;
  if (auto it = std::find(ids->begin(), ids->end(), fsmId); it != ids->end()) ids->erase(it);
}

// Activates the first `count` children of `hub` and appends their stations of type T. The scene holds
// enough children for the highest level; a count beyond them is logged and cut, never read past.
template <class T>
void ActivateFirst(eng::Element* hub, int count, std::vector<eng::Ref<T>>& out, const char* what) {
  // Tested before the hub, so a level of 0 needs no hub and logs no error. It also keeps a
  // negative count away from the cast to size_t below, which would turn it into a huge number.
  if (count <= 0) return;
  if (!hub) {
    eng::Log::Error(kTag, std::string("no ") + what + " hub in the scene: " + std::to_string(count) +
                              " station(s) not shown");
    return;
  }
  // A count of 4 on a hub with 3 children gives 3, and the shortfall is logged.
  const size_t n = std::min(static_cast<size_t>(count), hub->childCount());
  if (n < static_cast<size_t>(count))
    eng::Log::Error(kTag, hub->Path() + " has " + std::to_string(hub->childCount()) + " " + what +
                              "(s), level asks for " + std::to_string(count));
  for (size_t i = 0; i < n; ++i) {
    eng::Element* child = hub->GetChild(i);
    // The child is switched on before its station is looked up, so one without a T is visible but
    // does not enter the list.
    child->SetActive(true);
    if (T* station = child->GetComponent<T>())
      out.emplace_back(station);
    else
      eng::Log::Error(kTag, child->Path() + " is no " + what);
  }
}

// Fires at every station of the list with that id; 0 names no station. True when one was found.
template <class T>
bool FireAt(const std::vector<eng::Ref<T>>& stations, int fsmId, FsmEventID eventId) {
  // GetCutIndex returns 0 for an empty queue, so a click with nothing waiting ends here.
  if (fsmId == 0) return false;
  bool found = false;
  for (const eng::Ref<T>& ref : stations) {
    if (T* s = ref.get(); s && s->fsmId == fsmId) {
      s->FireEvent(eventId);
      found = true;
    }
  }
  return found;
}

// A missing entry becomes level 0, which ActivateFirst takes as no stations. With 3 levels the
// last valid entry is 2.
int EntryOf(const std::vector<int>& levels, size_t entry, int hall) {
  if (entry < levels.size()) return levels[entry];
  eng::Log::Error(kTag, "restaurant " + std::to_string(hall) + " has no item level at entry " +
                            std::to_string(entry) + ": no station shown for it");
  return 0;
}

}  // namespace

// Group 1 maps to slot 0 and group 2 to slot 1. Any other group gives null, which Append,
// RemoveFirst and LowestOf each accept.
HallBoardBase::IdList* HallBoardBase::ForGroup(GroupQueues& queues, int groupId) {
  return groupId == 1 || groupId == 2 ? &queues[static_cast<size_t>(groupId - 1)] : nullptr;
}

// Uses the same group numbers as ForGroup, with null for the rest; FireAtGroupTray tests for it.
HallBoardBase::TrayList* HallBoardBase::TrayStateControlGroup(int groupId) {
  if (groupId == 1) return &trayStateControls1;
  if (groupId == 2) return &trayStateControls2;
  return nullptr;
}

void HallBoardBase::OnUIShow(const KelmUI::UIArgs& args) {
  KelmUI::UIBehaviour::OnUIShow(args);
  // The board shown last becomes the current one.
  ins_ = eng::Ref<HallBoardBase>(this);
  // Fresh queues and listeners before the stations announce themselves.
  for (GroupQueues* q : {&seqComals, &seqTrays, &preDishes, &seqDoSingOne, &seqDoSingTwo})
    for (IdList& ids : *q) ids.clear();
  AddListeners();
}

// Closing only stops the messages. The queues keep their ids until the next show clears them, and
// the trays' machines stay until OnDestroyed.
void HallBoardBase::OnUIClose() {
  KelmUI::UIBehaviour::OnUIClose();
  RemoveListeners();
}

void HallBoardBase::OnDestroyed() {
  // Covers a board destroyed without being closed; after a close, listening_ is already false and
  // this does nothing.
  RemoveListeners();
  // Griddles destroy their own machines; the trays' machines go with the board.
  for (TrayList* trays : {&trayStateControls1, &trayStateControls2})
    for (const eng::Ref<TrayStateControl>& ref : *trays)
      if (TrayStateControl* t = ref.get()) t->OnDes();
  // Another board may have become the current one since, and its entry must survive the
  // destruction of this one.
  if (ins_.raw() == this) ins_.reset();
}

// The path must not be null, as both the log text and the string_view read it as a C string.
void HallBoardBase::CoverHall(const char* path) {
  ModWindowHall* mod = ModWindowHall::Ins();
  if (!mod) {
    eng::Log::Error(kTag, std::string("no hall UI module in this scene: \"") + path + "\" not shown");
    return;
  }
  mod->Cover({std::string_view(path)}, false);
}

// Each entry is a position in the restaurant's list of item levels, and the level found there is
// used directly as a number of stations: level 2 at entries.comal1 shows two griddles of the first
// hub.
void HallBoardBase::ShowStations(int hall, const StationEntries& entries) {
  GlobalData* gd = GlobalData::Ins();
  if (!gd) {
    eng::Log::Error(kTag, "no player state: restaurant " + std::to_string(hall) + " shows no stations");
    return;
  }
  const std::vector<int> levels = gd->GetCutHallItemLevelArr(hall);
  comal1Level = EntryOf(levels, entries.comal1, hall);
  comal2Level = EntryOf(levels, entries.comal2, hall);
  tray1Level = EntryOf(levels, entries.tray1, hall);
  tray2Level = EntryOf(levels, entries.tray2, hall);
  InitComalFsmByNum(comal1Level, comal2Level);
  InitTrayFsmByNum(tray1Level, tray2Level);
  if (DrinkStateControl* drink = _DrinkStateControl.get())
    drink->OnInit();
  else
    eng::Log::Warning(kTag, "restaurant " + std::to_string(hall) + " board has no drink machine");
  UnlockCutItem(hall);
}

// Griddles of both hubs share one list, as a click finds them by id alone, while trays are kept
// apart by group. Clearing first keeps a repeated call from listing a griddle twice.
void HallBoardBase::InitComalFsmByNum(int comal1, int comal2) {
  comalStateControls.clear();
  ActivateFirst(ComalHub1.get(), comal1, comalStateControls, "griddle");
  ActivateFirst(ComalHub2.get(), comal2, comalStateControls, "griddle");
  // Runs once both hubs are listed, so an event fired while a griddle initialises can already find
  // the others.
  for (const eng::Ref<ComalStateControl>& ref : comalStateControls)
    if (ComalStateControl* c = ref.get()) c->OnInit();
}

void HallBoardBase::InitTrayFsmByNum(int cutTrayLevel1, int cutTrayLevel2) {
  trayStateControls1.clear();
  trayStateControls2.clear();
  ActivateFirst(TrayHub1.get(), cutTrayLevel1, trayStateControls1, "tray");
  ActivateFirst(TrayHub2.get(), cutTrayLevel2, trayStateControls2, "tray");
  // As with the griddles, both lists are complete before the first tray is initialised.
  for (TrayList* trays : {&trayStateControls1, &trayStateControls2})
    for (const eng::Ref<TrayStateControl>& ref : *trays)
      if (TrayStateControl* t = ref.get()) t->OnInit();
}

void HallBoardBase::UnlockCutItem(int hall) {
  DataController* dc = DataController::Ins();
  if (!dc) {
    eng::Log::Error(kTag, "no configuration tables: the restaurant's items keep their scene state");
    return;
  }
  std::vector<int> seq;
  // If the lookup throws, the items are left exactly as they are, as when the tables are missing.
  try {
    seq = dc->GetCutUnlockObjSeq(hall, GlobalData::CurrentLevel);
  } catch (const std::exception& e) {
    eng::Log::Error(kTag, "no unlock sequence for restaurant " + std::to_string(hall) + ": " + e.what());
    return;
  }
  if (seq.size() < hallItemList.size())
    eng::Log::Error(kTag, "unlock sequence of level " + std::to_string(GlobalData::CurrentLevel) + " has " +
                              std::to_string(seq.size()) + " entries for " +
                              std::to_string(hallItemList.size()) + " items: the rest stay hidden");
  // Items and sequence are matched by position, and only the value 1 shows an item. For three
  // items, the sequence 1, 0 shows the first and hides the second by its value and the third for
  // lack of one; surplus entries are ignored.
  for (size_t i = 0; i < hallItemList.size(); ++i)
    if (eng::Element* item = hallItemList[i].get()) item->SetActive(i < seq.size() && seq[i] == 1);
}

void HallBoardBase::AddListeners() {
  // A second show without a close between them must not register the handlers again, or one
  // message could put the same id into a queue twice.
  if (listening_) return;
  listening_ = true;
  Messenger::AddListener(MessageId::AddComalIndex, this, &HallBoardBase::InSertComalIndex);
  Messenger::AddListener(MessageId::RemoveComalIndex, this, &HallBoardBase::RemoveComalIndex);
  Messenger::AddListener(MessageId::AddTrayPreIndex, this, &HallBoardBase::InSertTrayPreIndex);
  Messenger::AddListener(MessageId::RemoveTrayPreIndex, this, &HallBoardBase::RemoveTrayPreIndex);
  Messenger::AddListener(MessageId::AddTrayIndex, this, &HallBoardBase::InsertTrayIndex);
  Messenger::AddListener(MessageId::RemoveTrayIndex, this, &HallBoardBase::RemoveTrayIndex);
  Messenger::AddListener(MessageId::AddDoSingOneIndex, this, &HallBoardBase::AddDoSingOneIndex);
  Messenger::AddListener(MessageId::RemoveDoSingOneIndex, this, &HallBoardBase::RemoveDoSingOneIndex);
  Messenger::AddListener(MessageId::AddDosingTwoIndex, this, &HallBoardBase::AddDosingTwoIndex);
  Messenger::AddListener(MessageId::RemoveDosingTwoIndex, this, &HallBoardBase::RemoveDoSingTwoIndex);
  Messenger::AddListener(MessageId::Click_Finished_Food, this, &HallBoardBase::OnFinishedFoodClicked);
  Messenger::AddListener(MessageId::FindFoodSucceed, this, &HallBoardBase::OnFindFoodSucceed);
}

// Mirrors AddListeners pair by pair. A message added there has to be removed here as well, or its
// handler stays registered for a board that is closed or destroyed.
void HallBoardBase::RemoveListeners() {
  if (!listening_) return;
  listening_ = false;
  Messenger::RemoveListener(MessageId::AddComalIndex, this, &HallBoardBase::InSertComalIndex);
  Messenger::RemoveListener(MessageId::RemoveComalIndex, this, &HallBoardBase::RemoveComalIndex);
  Messenger::RemoveListener(MessageId::AddTrayPreIndex, this, &HallBoardBase::InSertTrayPreIndex);
  Messenger::RemoveListener(MessageId::RemoveTrayPreIndex, this, &HallBoardBase::RemoveTrayPreIndex);
  Messenger::RemoveListener(MessageId::AddTrayIndex, this, &HallBoardBase::InsertTrayIndex);
  Messenger::RemoveListener(MessageId::RemoveTrayIndex, this, &HallBoardBase::RemoveTrayIndex);
  Messenger::RemoveListener(MessageId::AddDoSingOneIndex, this, &HallBoardBase::AddDoSingOneIndex);
  Messenger::RemoveListener(MessageId::RemoveDoSingOneIndex, this, &HallBoardBase::RemoveDoSingOneIndex);
  Messenger::RemoveListener(MessageId::AddDosingTwoIndex, this, &HallBoardBase::AddDosingTwoIndex);
  Messenger::RemoveListener(MessageId::RemoveDosingTwoIndex, this, &HallBoardBase::RemoveDoSingTwoIndex);
  Messenger::RemoveListener(MessageId::Click_Finished_Food, this, &HallBoardBase::OnFinishedFoodClicked);
  Messenger::RemoveListener(MessageId::FindFoodSucceed, this, &HallBoardBase::OnFindFoodSucceed);
}

// This handler and the nine after it each tie one message to one queue, with the group first and
// the station's id second. Ids 5 and then 3 added for group 1 are stored in that order, yet the
// next click picks 3.
void HallBoardBase::InSertComalIndex(int g, int id) {
  Append(ForGroup(seqComals, g), id);
}
void HallBoardBase::RemoveComalIndex(int g, int id) {
  RemoveFirst(ForGroup(seqComals, g), id);
}
void HallBoardBase::InSertTrayPreIndex(int g, int id) {
  Append(ForGroup(preDishes, g), id);
}
void HallBoardBase::RemoveTrayPreIndex(int g, int id) {
  RemoveFirst(ForGroup(preDishes, g), id);
}
void HallBoardBase::InsertTrayIndex(int g, int id) {
  Append(ForGroup(seqTrays, g), id);
}
void HallBoardBase::RemoveTrayIndex(int g, int id) {
  RemoveFirst(ForGroup(seqTrays, g), id);
}
void HallBoardBase::AddDoSingOneIndex(int g, int id) {
  Append(ForGroup(seqDoSingOne, g), id);
}
void HallBoardBase::RemoveDoSingOneIndex(int g, int id) {
  RemoveFirst(ForGroup(seqDoSingOne, g), id);
}
void HallBoardBase::AddDosingTwoIndex(int g, int id) {
  Append(ForGroup(seqDoSingTwo, g), id);
}
void HallBoardBase::RemoveDoSingTwoIndex(int g, int id) {
  RemoveFirst(ForGroup(seqDoSingTwo, g), id);
}

// Returns 0 for an unknown group as well as for an empty queue; FireAt treats both as no station.
int HallBoardBase::LowestOf(GroupQueues& queues, int group) {
  const IdList* ids = ForGroup(queues, group);
  return ids ? GetCutIndex(*ids) : 0;
}

// Searches the trays of this group only. The result is false for an unknown group, an id of 0 or
// an id that none of its trays has.
bool HallBoardBase::FireAtGroupTray(int group, int fsmId, FsmEventID eventId) {
  const TrayList* trays = TrayStateControlGroup(group);
  return trays && FireAt(*trays, fsmId, eventId);
}

// The id is read but not taken out of the queue; that is left to the RemoveComalIndex message.
// Until it arrives, another click picks the same griddle unless a lower id has joined.
void HallBoardBase::OnMainFoodClick_1(int group) {
  FireAt(comalStateControls, LowestOf(seqComals, group), FsmEventID::Transform2Cooking);
}
// Does the same as OnMainFoodClick_1: the group argument, not the method, decides which griddle
// starts.
void HallBoardBase::OnMainFoodClick_2(int group) {
  FireAt(comalStateControls, LowestOf(seqComals, group), FsmEventID::Transform2Cooking);
}
// This and the two dosing clicks below follow one pattern, each with its own queue and event. A
// queue paired with the wrong event would send a tray a step it is not waiting for.
void HallBoardBase::OnPreDishClick(int group) {
  FireAtGroupTray(group, LowestOf(preDishes, group), FsmEventID::ChangeToPreStageState);
}
void HallBoardBase::OnDosingOneClick(int group) {
  FireAtGroupTray(group, LowestOf(seqDoSingOne, group), FsmEventID::ChangeToStageOneState);
}
void HallBoardBase::OnDosingTwoClick(int group) {
  FireAtGroupTray(group, LowestOf(seqDoSingTwo, group), FsmEventID::ChangeToStageTwoState);
}
// findIt runs only after a tray was found and sent the event, so the caller can tie its own effect
// to a click that counted. An empty std::function is skipped, as calling it would throw.
void HallBoardBase::OnDosingTwoClickForEgg(int group, std::function<void()> findIt) {
  if (FireAtGroupTray(group, LowestOf(seqDoSingTwo, group), FsmEventID::ChangeToStageTwoState) && findIt)
    findIt();
}

void HallBoardBase::OnFinishedFoodClicked(int groupId) {
  // Ids are unique in the scene, so searching both groups finds the one tray.
  const int id = LowestOf(seqTrays, groupId);
  FireAt(trayStateControls1, id, FsmEventID::SwitchToPlate);
  FireAt(trayStateControls2, id, FsmEventID::SwitchToPlate);
}

// The id comes with the message, so no queue is consulted, and an id of 0 does nothing.
void HallBoardBase::OnFindFoodSucceed(int fsmId) {
  FireAt(trayStateControls1, fsmId, FsmEventID::PlateToEmptyState);
  FireAt(trayStateControls2, fsmId, FsmEventID::PlateToEmptyState);
}

// Picks the smallest id, not the one waiting longest: 7, 3, 5 gives 3. An empty list needs its own
// answer, as min_element would return the end iterator, which must not be dereferenced.
int HallBoardBase::GetCutIndex(const IdList& ids) {
  return ids.empty() ? 0 : *std::min_element(ids.begin(), ids.end());
}

// Reports whether an id is waiting in seqTrays, the queue OnFinishedFoodClicked picks from. The
// group is tested first, as group 0 or 3 would index outside the two slots.
bool HallBoardBase::IsHasEmptyTrayPos(int FsmGroupId) const {
  return (FsmGroupId == 1 || FsmGroupId == 2) && !seqTrays[static_cast<size_t>(FsmGroupId - 1)].empty();
}

}  // namespace game
