/*
 * Keeps a queue of waiting station ids per station state and turns an ingredient button into one
 * event at the smallest id of the matching queue. Showing the board empties the queues, joins the
 * message bus and then starts the stations, which fill the queues again. The button handlers only
 * read the queues; ids enter and leave through the add and remove methods. Handlers that are given
 * a plate id skip the queues and fire at that plate directly.
 */
#include "screens/restaurant/HallOneBoard.h"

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

ENG_REGISTER(HallOneBoard, "HallOneBoard") {
  t.Field("ComalHub", &HallOneBoard::ComalHub)
      .Field("comalsTrans", &HallOneBoard::comalsTrans)
      .Field("PlatesHub", &HallOneBoard::PlatesHub)
      .Field("platesTrans", &HallOneBoard::platesTrans)
      .Field("HallObjs", &HallOneBoard::HallObjs)
      .Field("_DrinkStateControl", &HallOneBoard::_DrinkStateControl)
      .Method("OnCakeButtonClick", &HallOneBoard::OnCakeButtonClick)
      .Method("OnFinshMuffinClick", &HallOneBoard::OnFinshMuffinClick)
      .Method("OnMayonnaiseClick", &HallOneBoard::OnMayonnaiseClick)
      .Method("OnMapleClick", &HallOneBoard::OnMapleClick)
      .Method("OnStrawberryJamClick", &HallOneBoard::OnStrawberryJamClick)
      .Method("OnCheeseClick", &HallOneBoard::OnCheeseClick)
      .Method("OnFinishedFoodClick", &HallOneBoard::OnFinishedFoodClick)
      .Method("OnFinishedMuffinClicked", &HallOneBoard::OnFinishedMuffinClicked)
      .Method("OnFindFoodSucceed", &HallOneBoard::OnFindFoodSucceed);
}

namespace {

constexpr const char* kTag = "HallOneBoard";
constexpr size_t kComalEntry = 3;
constexpr size_t kPlateEntry = 4;

// Activates the last level + 1 children of the hub, from the last backwards, and collects their
// stations in that order. The scene holds enough children for the highest level; more is logged and cut.
template <class T>
void ActivateLast(eng::Element* countHub, eng::Element* activeHub, int level, std::vector<eng::Ref<T>>& out,
                  const char* what) {
  // The list is rebuilt on each call; stations kept from an earlier show would be listed twice and
  // get each event twice.
  out.clear();
  if (!countHub) countHub = activeHub;
  if (!activeHub) activeHub = countHub;
  if (!countHub) {
    eng::Log::Error(kTag, std::string("no ") + what + " hub in the scene: none shown");
    return;
  }
  // Level 0 still gives one station, and a negative level counts as 0.
  const size_t want = static_cast<size_t>(std::max(level, 0)) + 1;
  const size_t n = std::min({want, countHub->childCount(), activeHub->childCount()});
  if (n < want)
    eng::Log::Error(kTag, countHub->Path() + " has " + std::to_string(countHub->childCount()) + " " + what +
                              "(s), level " + std::to_string(level) + " asks for " + std::to_string(want));
  const size_t count = countHub->childCount();
  for (size_t k = 0; k < n; ++k) {
    // With five children and level 2, want is 3 and k = 0, 1, 2 picks children 4, 3, 2.
    const size_t i = count - 1 - k;
    if (eng::Element* shown = activeHub->GetChild(i)) shown->SetActive(true);
    eng::Element* child = countHub->GetChild(i);
    // A child without the station component has been activated already but is not collected, so
    // FireAt does not reach it.
    if (T* station = child ? child->GetComponent<T>() : nullptr)
      out.emplace_back(station);
    else
      eng::Log::Error(kTag, countHub->Path() + " child " + std::to_string(i) + " is no " + what);
  }
}

// Fires at every station of the list with that id; 0 names no station.
template <class T>
void FireAt(const std::vector<eng::Ref<T>>& stations, int fsmId, FsmEventID eventId) {
  // GetCutIndex returns 0 for an empty queue, so a button pressed while no station waits ends here
  // without an event.
  if (fsmId == 0) return;
  // The id is held by value, so a station may leave or join queues while it handles the event.
  for (const eng::Ref<T>& ref : stations)
    if (T* s = ref.get(); s && s->fsmId == fsmId) s->FireEvent(eventId);
}

// Removing 2 from {2, 1, 2} leaves {1, 2}; an id that is not in the list changes nothing.
void RemoveFirst(HallOneBoard::IdList& ids, int id) {
  if (auto it = std::find(ids.begin(), ids.end(), id); it != ids.end()) ids.erase(it);
}

}  // namespace

void HallOneBoard::OnUIShow(const KelmUI::UIArgs& args) {
  KelmUI::UIBehaviour::OnUIShow(args);
  // Published with fresh queues first: plates register while they are initialised.
  ins_ = eng::Ref<HallOneBoard>(this);
  // Adding does not check for duplicates, so ids left from an earlier show would stay beside those
  // added now.
  for (IdList* q :
       {&seqComal, &seqPlate, &seqIndexForMapleAndMayo, &seqIndexForCheese, &seqIndexForStrawberry})
    q->clear();
  // The board can be shown again without a close in between; joining twice would append a
  // griddle's id twice for one message.
  if (!listening_) {
    listening_ = true;
    Messenger::AddListener(MessageId::AddComalIndex, this, &HallOneBoard::InSertComalIndex);
    Messenger::AddListener(MessageId::RemoveComalIndex, this, &HallOneBoard::RemoveComalIndex);
    Messenger::AddListener(MessageId::RefreshComalIndexList, this, &HallOneBoard::SetComalsArray);
    Messenger::AddListener(MessageId::Click_Finished_Food, this, &HallOneBoard::OnFinishedMuffinClicked);
    Messenger::AddListener(MessageId::FindFoodSucceed, this, &HallOneBoard::OnFindFoodSucceed);
  }
  // Must follow the listeners: griddles announce themselves over the bus, and an id sent before
  // the board listens would be missing from seqComal.
  DataInit();
  if (DrinkStateControl* drink = _DrinkStateControl.get())
    drink->OnInit();
  else
    eng::Log::Warning(kTag, "the board has no drink machine");
}

void HallOneBoard::Show() {
  ModWindowHall* mod = ModWindowHall::Ins();
  if (!mod) {
    eng::Log::Error(kTag, "no hall UI module in this scene: \"UI/HallOneBoard\" not shown");
    return;
  }
  mod->Cover({"UI/HallOneBoard"}, false);
}

// Runs in a fixed order: levels are read, items switched, stations activated and collected, then
// started. Without player state it stops before all of that.
void HallOneBoard::DataInit() {
  GlobalData* gd = GlobalData::Ins();
  if (!gd) {
    eng::Log::Error(kTag, "no player state: the board shows no stations");
    return;
  }
  cutHallItemLevelArr = gd->GetCutHallItemLevelArr(GlobalData::CurrentHall);

  if (DataController* dc = DataController::Ins()) {
    // A failed lookup costs only the item switching; the stations below are still set up.
    try {
      const std::vector<int> seq = dc->GetCutUnlockObjSeq(GlobalData::CurrentHall, GlobalData::CurrentLevel);
      if (seq.size() > HallObjs.size())
        eng::Log::Error(kTag, "unlock sequence of level " + std::to_string(GlobalData::CurrentLevel) +
                                  " has more entries than the board's " + std::to_string(HallObjs.size()) +
                                  " items");
      // Stops at the shorter of the two lists. With the sequence {1, 0} and three items, the first
      // is shown, the second hidden and the third keeps its state.
      for (size_t i = 0; i < seq.size() && i < HallObjs.size(); ++i)
        if (eng::Element* item = HallObjs[i].get()) item->SetActive(seq[i] > 0);
    } catch (const std::exception& e) {
      eng::Log::Error(kTag, std::string("no unlock sequence: the items keep their scene state: ") + e.what());
    }
  }

  // A level list that is too short counts as level 0 for the missing entry, which ActivateLast
  // turns into one station.
  auto level = [this](size_t entry) {
    if (entry < cutHallItemLevelArr.size()) return cutHallItemLevelArr[entry];
    eng::Log::Error(kTag, "no item level at entry " + std::to_string(entry) + ": one station shown");
    return 0;
  };
  ActivateLast(comalsTrans.get(), ComalHub.get(), level(kComalEntry), comalStateCtrlList, "griddle");
  ActivateLast(platesTrans.get(), PlatesHub.get(), level(kPlateEntry), muffinStateControls, "plate");
  // Both lists are complete before the first station starts, so an event fired during start-up can
  // already find its target. Griddles start before plates.
  for (const auto& ref : comalStateCtrlList)
    if (ComalStateControl* c = ref.get()) c->OnInit();
  for (const auto& ref : muffinStateControls)
    if (MuffinStateControl* p = ref.get()) p->OnInit();
}

// With seqComal {3, 1, 2} the event goes to griddle 1. The queue is not changed here; the id
// leaves it through RemoveComalIndex.
void HallOneBoard::OnCakeButtonClick() {
  FireAt(comalStateCtrlList, GetCutIndex(seqComal), FsmEventID::Transform2Cooking);
}
void HallOneBoard::OnFinshMuffinClick() {
  FireAt(muffinStateControls, GetCutIndex(seqPlate), FsmEventID::SwitchToPlate);
}
// Mayonnaise and maple read the same queue, so a plate waiting there can take either; only the
// event tells them apart.
void HallOneBoard::OnMayonnaiseClick() {
  FireAt(muffinStateControls, GetCutIndex(seqIndexForMapleAndMayo),
         FsmEventID::PlateMuffinTransformWithMayonnaise);
}
void HallOneBoard::OnMapleClick() {
  FireAt(muffinStateControls, GetCutIndex(seqIndexForMapleAndMayo),
         FsmEventID::PlateMuffinTransformWithMaple);
}
void HallOneBoard::OnStrawberryJamClick() {
  FireAt(muffinStateControls, GetCutIndex(seqIndexForStrawberry),
         FsmEventID::GOTOMayonnaiseAndStrawberryState);
}
void HallOneBoard::OnCheeseClick() {
  FireAt(muffinStateControls, GetCutIndex(seqIndexForCheese), FsmEventID::GOTOMapleAndCheeseState);
}
// Takes the id of the plate itself rather than a queue's lowest; 0 or an unknown id does nothing.
void HallOneBoard::OnFinishedFoodClick(int CutFsmId) {
  FireAt(muffinStateControls, CutFsmId, FsmEventID::PlateToEmptyState);
}
// Does the same as OnFinshMuffinClick, but is reached through the Click_Finished_Food message.
// With no empty plate in seqPlate nothing is fired.
void HallOneBoard::OnFinishedMuffinClicked(int) {
  FireAt(muffinStateControls, GetCutIndex(seqPlate), FsmEventID::SwitchToPlate);
}
void HallOneBoard::OnFindFoodSucceed(int CutFsmId) {
  FireAt(muffinStateControls, CutFsmId, FsmEventID::PlateToEmptyState);
}

// Leaves the bus but not ins_, so Ins() still returns a closed board until it is destroyed or
// another one is shown.
void HallOneBoard::OnUIClose() {
  KelmUI::UIBehaviour::OnUIClose();
  RemoveListeners();
}

void HallOneBoard::OnDestroyed() {
  // Needed here too, as a board can be destroyed without having been closed; after a close the
  // flag makes this a no-op.
  RemoveListeners();
  if (ins_.raw() == this) ins_.reset();
}

void HallOneBoard::RemoveListeners() {
  if (!listening_) return;
  listening_ = false;
  // Must mirror the AddListener calls in OnUIShow: a listener added there needs its removal here,
  // or the bus keeps calling this board.
  Messenger::RemoveListener(MessageId::AddComalIndex, this, &HallOneBoard::InSertComalIndex);
  Messenger::RemoveListener(MessageId::RemoveComalIndex, this, &HallOneBoard::RemoveComalIndex);
  Messenger::RemoveListener(MessageId::RefreshComalIndexList, this, &HallOneBoard::SetComalsArray);
  Messenger::RemoveListener(MessageId::Click_Finished_Food, this, &HallOneBoard::OnFinishedMuffinClicked);
  Messenger::RemoveListener(MessageId::FindFoodSucceed, this, &HallOneBoard::OnFindFoodSucceed);
}

// Ids are appended in order of arrival, but that order has no effect on the choice, since
// GetCutIndex looks for the smallest.
void HallOneBoard::AddPlateIndex(int id) {
  seqPlate.push_back(id);
}
void HallOneBoard::RemovePlateIndex(int id) {
  RemoveFirst(seqPlate, id);
}
void HallOneBoard::AddOriginalFoodIndex(int id) {
  seqIndexForMapleAndMayo.push_back(id);
}
void HallOneBoard::RemoveOriginalFoodIndex(int id) {
  RemoveFirst(seqIndexForMapleAndMayo, id);
}
void HallOneBoard::AddCheeseSeqIndexList(int id) {
  seqIndexForCheese.push_back(id);
}
void HallOneBoard::RemoveCheeseSeqIndexList(int id) {
  RemoveFirst(seqIndexForCheese, id);
}
void HallOneBoard::AddStrawberrySeqIndexList(int id) {
  seqIndexForStrawberry.push_back(id);
}
void HallOneBoard::RemoveStrawberrySeqIndexList(int id) {
  RemoveFirst(seqIndexForStrawberry, id);
}
void HallOneBoard::InSertComalIndex(int, int comalIndex) {
  seqComal.push_back(comalIndex);
}
void HallOneBoard::RemoveComalIndex(int, int comalIndex) {
  RemoveFirst(seqComal, comalIndex);
}

int HallOneBoard::GetCutIndex(const IdList& ids) {
  // The empty test must come first: min_element would return end(), which may not be dereferenced.
  // A station with id 0 could not be told from an empty queue.
  return ids.empty() ? 0 : *std::min_element(ids.begin(), ids.end());
}

// With {1, 0, 3, 0} the second slot becomes 2 and 2 is returned. A fifth slot is not looked at,
// and an empty span gives 0.
int HallOneBoard::GetCutSeqIndex(std::span<int> slots) {
  const size_t n = std::min<size_t>(slots.size(), 4);
  for (size_t i = 0; i < n; ++i) {
    if (slots[i] == 0) {
      slots[i] = static_cast<int>(i) + 1;
      return slots[i];
    }
  }
  return 0;
}

}  // namespace game
