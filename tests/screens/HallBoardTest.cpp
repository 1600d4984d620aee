// The cooking boards: station queues fed over the bus per tray group (restaurants 2-4) or directly
// (restaurant 1), the lowest waiting id first, and deaf once closed; then the boards with real stations:
// counts by item level, unlocked items, buttons routed to the lowest waiting station, hand-over and
// delivery.
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <array>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "core/fsm/Fsm.h"
#include "core/messaging/Messenger.h"
#include "data/DataController.h"
#include "data/player/GlobalData.h"
#include "data/player/GlobalSaveData.h"
#include "engine/Element.h"
#include "engine/Paths.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/SaveData.h"
#include "engine/ui/Image.h"
#include "gameplay/GameControl.h"
#include "gameplay/stations/TimerImg.h"
#include "screens/restaurant/HallBoardBase.h"
#include "screens/restaurant/HallFourBoard.h"
#include "screens/restaurant/HallOneBoard.h"
#include "screens/restaurant/HallThreeBoard.h"
#include "screens/restaurant/HallTwoBoard.h"
#include "screens/restaurant/ModWindowHall.h"
#include "support/TestSupport.h"

namespace {

using game::HallBoardBase;
using game::HallOneBoard;
using game::MessageId;
using game::Messenger;

class HallBoardTest : public ::testing::Test {
 protected:
  // The bus is static and outlives the test, so it is cleaned here, before the fixture destroys w.
  void TearDown() override { Messenger::Cleanup(); }
  test::TestWorld w;
};

TEST_F(HallBoardTest, TrayGroupsKeepTheirOwnQueuesAndTheLowestIdWaitsFirst) {
  auto* board = eng::CreateElement("Board")->AddComponent<game::HallFourBoard>();
  // Showing subscribes the board to the bus, so it has to come before the first broadcast.
  board->OnUIShow({});
  // One board fills two static instances: the one of the shared base and the one of its own class.
  EXPECT_EQ(HallBoardBase::Ins(), board);
  EXPECT_EQ(game::HallFourBoard::Ins(), board);

  // The arguments are the group, then the station id. 7 arrives before 3, yet 3 is served first:
  // the pick goes by lowest id, not by arrival.
  for (int id : {7, 3}) Messenger::BroadcastSync(MessageId::AddComalIndex, 1, id);
  // Id 1 is lower than both ids waiting in group 1, so a queue shared by the groups would give 1
  // below instead of 3.
  Messenger::BroadcastSync(MessageId::AddComalIndex, 2, 1);
  // Groups count from 1 and the lists from 0, so ForGroup with 1 leads to seqComals[0].
  EXPECT_EQ(HallBoardBase::GetCutIndex(*HallBoardBase::ForGroup(board->seqComals, 1)), 3);
  Messenger::BroadcastSync(MessageId::RemoveComalIndex, 1, 3);  // griddle 3 starts cooking
  EXPECT_EQ(HallBoardBase::GetCutIndex(board->seqComals[0]), 7);
  Messenger::BroadcastSync(MessageId::RemoveComalIndex, 1, 7);
  EXPECT_EQ(HallBoardBase::GetCutIndex(board->seqComals[0]), 0);  // nobody waits: 0 names no station
  EXPECT_EQ(board->seqComals[1], std::vector<int>{1});

  // Each message feeds its own queue; removing takes the first occurrence only.
  Messenger::BroadcastSync(MessageId::AddTrayPreIndex, 2, 5);
  Messenger::BroadcastSync(MessageId::AddDoSingOneIndex, 2, 5);
  Messenger::BroadcastSync(MessageId::AddDosingTwoIndex, 2, 5);
  // A queue accepts the same id twice; one removal then still leaves a single 5.
  Messenger::BroadcastSync(MessageId::AddDosingTwoIndex, 2, 5);
  Messenger::BroadcastSync(MessageId::RemoveDosingTwoIndex, 2, 5);
  Messenger::BroadcastSync(MessageId::RemoveDoSingOneIndex, 2, 9);  // absent: nothing happens
  EXPECT_EQ(board->preDishes[1], std::vector<int>{5});
  EXPECT_EQ(board->seqDoSingOne[1], std::vector<int>{5});
  EXPECT_EQ(board->seqDoSingTwo[1], std::vector<int>{5});
  Messenger::BroadcastSync(MessageId::RemoveTrayPreIndex, 2, 5);
  EXPECT_TRUE(board->preDishes[1].empty());

  // Group 2 has had entries in other queues by now, but only its tray queue decides this answer.
  EXPECT_FALSE(board->IsHasEmptyTrayPos(2));
  Messenger::BroadcastSync(MessageId::AddTrayIndex, 2, 4);
  EXPECT_TRUE(board->IsHasEmptyTrayPos(2));
  EXPECT_FALSE(board->IsHasEmptyTrayPos(1));
  EXPECT_FALSE(board->IsHasEmptyTrayPos(3));                // no such group
  Messenger::BroadcastSync(MessageId::AddTrayIndex, 3, 4);  // ignored, not a crash
  Messenger::BroadcastSync(MessageId::RemoveTrayIndex, 2, 4);
  EXPECT_FALSE(board->IsHasEmptyTrayPos(2));

  // Closed: none of the messages reaches it; shown again: fresh queues.
  board->OnUIClose();
  Messenger::BroadcastSync(MessageId::AddTrayIndex, 1, 8);
  EXPECT_TRUE(board->seqTrays[0].empty());
  board->OnUIShow({});
  // Id 1 was waiting here before the close. Kept, it could send a click to a station that no
  // longer waits.
  EXPECT_TRUE(board->seqComals[1].empty());
  Messenger::BroadcastSync(MessageId::AddTrayIndex, 1, 8);
  EXPECT_TRUE(board->IsHasEmptyTrayPos(1));
  // The board is destroyed while still shown, without OnUIClose, so destruction itself must clear
  // the instance and end the subscriptions.
  eng::DestroyImmediate(&board->element());
  EXPECT_EQ(HallBoardBase::Ins(), nullptr);
  Messenger::BroadcastSync(MessageId::AddTrayIndex, 1, 8);  // a destroyed board hears nothing
}

TEST_F(HallBoardTest, MuffinBoardQueuesAndSlotPicking) {
  auto* board = eng::CreateElement("Board")->AddComponent<HallOneBoard>();
  board->OnUIShow({});
  EXPECT_EQ(HallOneBoard::Ins(), board);
  // Group 1 sends id 9 and group 2 sends id 8. Both land in the one queue, so the lowest is 8.
  for (int g : {1, 2}) Messenger::BroadcastSync(MessageId::AddComalIndex, g, 10 - g);  // group ignored
  EXPECT_EQ(HallOneBoard::GetCutIndex(board->seqComal), 8);
  Messenger::BroadcastSync(MessageId::RemoveComalIndex, 2, 8);
  EXPECT_EQ(board->seqComal, std::vector<int>{9});

  EXPECT_FALSE(board->IsPlatePosFull());
  board->AddPlateIndex(3);
  board->AddPlateIndex(2);
  EXPECT_TRUE(board->IsPlatePosFull());  // true means a plate is free
  EXPECT_EQ(HallOneBoard::GetCutIndex(board->seqPlate), 2);
  board->AddCheeseSeqIndexList(2);
  // Id 3 was never queued for cheese, so removing it changes nothing.
  board->RemoveCheeseSeqIndexList(3);
  EXPECT_EQ(board->seqIndexForCheese, std::vector<int>{2});

  std::array<int, 5> slots = {1, 0, 3, 0, 0};
  // Takes the first zero among the first four slots, writes the slot's number, counted from 1,
  // into it and returns that number. From {1, 0, 3, 0, 0} the calls give 2, then 4, then 0,
  // because the fifth slot is free but is not looked at.
  EXPECT_EQ(HallOneBoard::GetCutSeqIndex(slots), 2);
  EXPECT_EQ(slots[1], 2);
  EXPECT_EQ(HallOneBoard::GetCutSeqIndex(slots), 4);
  EXPECT_EQ(HallOneBoard::GetCutSeqIndex(slots), 0);  // only the first four count
  // With fewer than four slots the search has to stop at the end of the array; both are taken
  // here, so the answer is 0.
  std::array<int, 2> shortSlots = {5, 6};
  EXPECT_EQ(HallOneBoard::GetCutSeqIndex(shortSlots), 0);

  board->OnUIClose();
  Messenger::BroadcastSync(MessageId::AddComalIndex, 1, 4);
  // Closing leaves the queue as it was: 9 stays and 4 does not arrive.
  EXPECT_EQ(board->seqComal, std::vector<int>{9});
}

}  // namespace

namespace {

using game::ComalStateControl;
using game::GlobalData;
using game::MuffinStateControl;
using game::TrayStateControl;

// A booted player state and state-machine manager, with stations built under hubs as a scene has them.
class BoardStationsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Resources::SetRoot(eng::Paths::ResourcesDir());
    // Preferences and save data live in a temporary directory, so a test does not touch those of a
    // real player.
    prefs_ = std::make_unique<eng::Prefs>(dir_.path() / "prefs.json");
    // SetMain is handed a raw pointer while the fixture keeps the ownership, so TearDown has to
    // clear it before the object goes.
    eng::Prefs::SetMain(prefs_.get());
    save_ = std::make_unique<eng::SaveData>(dir_.path() / "savedata.json");
    eng::SaveData::SetMain(save_.get());
    GlobalData::CurrentLevel = 10101;
    GlobalData::CurrentHall = 1;
    auto* dc = eng::CreateElement("Data")->AddComponent<game::DataController>();
    eng::Element* player = eng::CreateElement("GlobalData");
    player->AddComponent<game::GlobalSaveData>();
    gd = player->AddComponent<GlobalData>();
    auto* boot = eng::CreateElement("Boot")->AddComponent<game::GameControl>();
    boot->_DataController = dc;
    boot->_GlobalData = gd;
    // Booting takes some frames. The limit of ten makes a boot that does not finish fail on the
    // assert instead of hanging the test.
    for (int i = 0; i < 10 && !boot->IsInit(); ++i) w->Step();
    ASSERT_TRUE(boot->IsInit());
    // Levels without their own unlock row fall back to this one.
    game::DataController::LoadOriginal = [] { return std::optional<std::vector<int>>({1, 2, 0}); };
    GlobalData::IsOpenQuickCook = true;  // half-second griddles whatever the tables say
  }
  void TearDown() override {
    // The world goes first, while the bus, preferences and save data still exist for components
    // that use them as they are destroyed.
    w.reset();
    Messenger::Reset();
    // What follows are statics that the tests change; left as they are, they would carry over into
    // the next test.
    game::DataController::LoadOriginal = nullptr;
    GlobalData::IsOpenQuickCook = false;
    GlobalData::CurrentLevel = 0;
    GlobalData::CurrentHall = 1;
    eng::SaveData::SetMain(nullptr);
    eng::Prefs::SetMain(nullptr);
  }

  // Item levels of a restaurant: every item at 1 except the given entries.
  void SetLevels(int hall, const std::vector<std::pair<size_t, int>>& entries) {
    // Starting from the restaurant's own array keeps its length; only the values are overwritten.
    std::vector<int> levels = gd->GetCutHallItemLevelArr(hall);
    std::fill(levels.begin(), levels.end(), 1);
    for (auto [entry, level] : entries) {
      // A failed assert leaves this helper only: the levels are not stored, the failure is
      // recorded and the calling test runs on.
      ASSERT_LT(entry, levels.size());
      levels[entry] = level;
    }
    gd->ChangeCutHallItemLevel(hall, levels);
  }
  static eng::Element* Hub(const char* name) { return eng::CreateElement(name, true); }
  // Hidden, as the scene keeps the stations the item levels do not allow.
  static eng::Element* Child(eng::Element* hub, int id) {
    eng::Element* e = eng::CreateElement("Station" + std::to_string(id), true, hub);
    e->SetActive(false);
    return e;
  }
  static void Griddle(eng::Element* hub, int id, int group) {
    eng::Element* e = Child(hub, id);
    auto* c = e->AddComponent<ComalStateControl>();
    // fsmId is the number that queues and delivery messages carry; the group decides which queue
    // the station joins.
    c->fsmId = id;
    c->fsmGroupId = group;
    eng::Element* timerObj = eng::CreateElement("Timer", true, e);
    auto* timer = timerObj->AddComponent<game::TimerImg>();
    // The loop runs over the addresses of the four image fields, so each one gets an Image of its
    // own below the timer.
    for (auto* img : {&timer->timerBgGreen, &timer->timerBgRed, &timer->greenImg, &timer->yellowImg})
      *img = eng::CreateElement("Img", true, timerObj)->AddComponent<eng::ui::Image>();
    c->timerImgObj = timerObj;
  }
  static void Tray(eng::Element* hub, int id, int group) {
    auto* t = Child(hub, id)->AddComponent<TrayStateControl>();
    t->fsmId = id;
    t->fsmGroupId = group;
  }
  // No group is set, since the muffin board keeps all its plates in one queue.
  static void Plate(eng::Element* hub, int id) {
    Child(hub, id)->AddComponent<MuffinStateControl>()->fsmId = id;
  }
  static std::vector<eng::Ref<eng::Element>> Items(int n) {
    std::vector<eng::Ref<eng::Element>> items;
    for (int i = 0; i < n; ++i) {
      items.emplace_back(eng::CreateElement("Item" + std::to_string(i), true));
      // Items start hidden, so one found active later was switched on by the board.
      items.back()->SetActive(false);
    }
    return items;
  }
  // Gives one flag per child in child order, so a test sees which stations are shown and not just
  // how many.
  static std::vector<bool> Active(eng::Element* hub) {
    std::vector<bool> out;
    for (const auto& c : hub->children()) out.push_back(c->activeSelf());
    return out;
  }
  static std::vector<bool> Active(const std::vector<eng::Ref<eng::Element>>& items) {
    std::vector<bool> out;
    for (const auto& e : items) out.push_back(e->activeSelf());
    return out;
  }
  // Looks a station up by id and returns the bare name of its current state. Everything up to the
  // last ':' or '.' is cut; without either, npos + 1 wraps to 0 and the whole name stays. "absent"
  // means that no station has the id, an empty string that its machine is missing or of another
  // type.
  template <class T>
  static std::string State(const std::vector<eng::Ref<T>>& list, int id) {
    for (const auto& r : list)
      if (r->fsmId == id) {
        auto* fsm = dynamic_cast<Dunmar::Fsm::Fsm<T>*>(r->_fsm.get());
        std::string name = fsm ? fsm->CurrentStateName() : "";
        return name.substr(name.find_last_of(":.") + 1);
      }
    return "absent";
  }
  static bool Has(const HallBoardBase::IdList& ids, int id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
  }

  // Declared before the two stores that keep their files in it, hence destroyed after them.
  test::TempDir dir_;
  std::unique_ptr<eng::Prefs> prefs_;
  std::unique_ptr<eng::SaveData> save_;
  // Held by pointer so that TearDown can end the world before the rest of the fixture.
  std::unique_ptr<test::TestWorld> w = std::make_unique<test::TestWorld>();
  GlobalData* gd = nullptr;
};

TEST_F(BoardStationsTest, TrayBoardsShowTheStationsTheirItemLevelsAllowAndOnlyItemsOfValueOne) {
  // Each pair in levels is an entry of the level array and its level. The pairs come in the order
  // of the four flag lists: griddles of group 1, of group 2, trays of group 1, of group 2.
  struct Case {
    int hall;
    std::vector<std::pair<size_t, int>> levels;
    std::vector<bool> comal1, comal2, tray1, tray2;
  };
  const std::vector<bool> one{true, false, false}, two{true, true, false}, three{true, true, true};
  // The entries differ by restaurant: griddles of group 1 are entry 4 in restaurant 2 but entry 5
  // in 3 and 4. In the first row entry 4 at level 2 shows two of them, and entry 6 at level 3
  // shows all three trays of group 1.
  const Case cases[] = {
      {2, {{4, 2}, {3, 1}, {6, 3}, {5, 1}}, two, one, three, one},
      {3, {{5, 2}, {4, 3}, {8, 1}, {9, 2}}, two, three, one, two},
      {4, {{5, 1}, {4, 2}, {8, 3}, {7, 2}}, one, two, three, two},
  };
  // Ids run on through the cases, twelve for each, so 1 to 36 are used once and no station can be
  // mistaken for one of an earlier case.
  int nextId = 1;
  for (const Case& k : cases) {
    SCOPED_TRACE("restaurant " + std::to_string(k.hall));
    GlobalData::CurrentHall = k.hall;
    GlobalData::CurrentLevel = k.hall * 10000 + 9999;  // no unlock row of its own
    SetLevels(k.hall, k.levels);
    eng::Element* hubs[] = {Hub("C1"), Hub("C2"), Hub("T1"), Hub("T2")};
    // A hub gets three stations whatever the case allows, so the board has to choose how many to
    // show.
    for (int i = 0; i < 3; ++i) {
      Griddle(hubs[0], nextId++, 1);
      Griddle(hubs[1], nextId++, 2);
      Tray(hubs[2], nextId++, 1);
      Tray(hubs[3], nextId++, 2);
    }
    eng::Element* e = eng::CreateElement("Board", true);
    // The casts give the branches a common type, because pointers to two different board classes
    // do not convert to each other.
    HallBoardBase* board = k.hall == 2 ? static_cast<HallBoardBase*>(e->AddComponent<game::HallTwoBoard>())
                           : k.hall == 3
                               ? e->AddComponent<game::HallThreeBoard>()
                               : static_cast<HallBoardBase*>(e->AddComponent<game::HallFourBoard>());
    // Hubs and items have to be in place before OnUIShow, which sets up the stations from them.
    board->ComalHub1 = hubs[0];
    board->ComalHub2 = hubs[1];
    board->TrayHub1 = hubs[2];
    board->TrayHub2 = hubs[3];
    board->hallItemList = Items(3);
    board->OnUIShow({});

    EXPECT_EQ(Active(hubs[0]), k.comal1);
    EXPECT_EQ(Active(hubs[1]), k.comal2);
    EXPECT_EQ(Active(hubs[2]), k.tray1);
    EXPECT_EQ(Active(hubs[3]), k.tray2);
    // The unlock values {1, 2, 0} come from the fallback that SetUp installs.
    EXPECT_EQ(Active(board->hallItemList), (std::vector<bool>{true, false, false}));  // 2 hides the item
    auto count = [](const std::vector<bool>& v) { return std::count(v.begin(), v.end(), true); };
    EXPECT_EQ(board->comalStateControls.size(), static_cast<size_t>(count(k.comal1) + count(k.comal2)));
    EXPECT_EQ(board->comal1Level, count(k.comal1));
    // Every station started empty and joined its group's queue.
    w->Step();
    EXPECT_EQ(board->seqComals[0].size(), static_cast<size_t>(count(k.comal1)));
    EXPECT_EQ(board->seqComals[1].size(), static_cast<size_t>(count(k.comal2)));
    // An empty tray waits for a pre-dish as well as for cooked food, so it stands in two queues;
    // group 1 is checked in one and group 2 in the other.
    EXPECT_EQ(board->preDishes[0].size(), static_cast<size_t>(count(k.tray1)));
    EXPECT_EQ(board->seqTrays[1].size(), static_cast<size_t>(count(k.tray2)));
    eng::DestroyImmediate(e);
    // The hubs are roots of their own, so destroying the board leaves its stations standing; they
    // would live on into the next case.
    for (eng::Element* h : hubs) eng::DestroyImmediate(h);
    w->Step();
  }
}

TEST_F(BoardStationsTest, TrayBoardButtonsServeTheLowestWaitingStationOfTheirGroup) {
  GlobalData::CurrentHall = 2;
  // These levels allow two griddles in group 1, one in group 2 and two trays in each, so every
  // station built below is shown.
  SetLevels(2, {{4, 2}, {3, 1}, {6, 2}, {5, 2}});
  eng::Element *c1 = Hub("C1"), *c2 = Hub("C2"), *t1 = Hub("T1"), *t2 = Hub("T2");
  // 7 is built before 3, and 22 before 21 further down, so that the lowest id and the first child
  // are different stations.
  Griddle(c1, 7, 1);
  Griddle(c1, 3, 1);
  Griddle(c2, 5, 2);
  Tray(t1, 11, 1);
  Tray(t1, 12, 1);
  Tray(t2, 22, 2);
  Tray(t2, 21, 2);
  auto* board = eng::CreateElement("Board", true)->AddComponent<game::HallTwoBoard>();
  board->ComalHub1 = c1;
  board->ComalHub2 = c2;
  board->TrayHub1 = t1;
  board->TrayHub2 = t2;
  board->OnUIShow({});
  // Stations join their queues during this frame; a click before it could find nobody waiting.
  w->Step();
  // These are references into the board: they show its current lists, but only as long as the
  // board exists.
  const auto& griddles = board->comalStateControls;
  const auto& trays1 = board->trayStateControls1;
  const auto& trays2 = board->trayStateControls2;

  // Bound by name in the templates, with the group id.
  const eng::MethodInfo* mainFood = board->typeInfo().FindMethod("OnMainFoodClick_1");
  ASSERT_NE(mainFood, nullptr);
  // A reflected call passes its arguments as std::any, which keeps the exact type, here an int.
  const std::any group1 = 1;
  mainFood->invoke(*board, std::span<const std::any>(&group1, 1));
  EXPECT_EQ(State(griddles, 3), "ComalCookingState");
  EXPECT_EQ(State(griddles, 7), "ComalEmptyState");
  w->Step();
  // The group is the argument, not the number in the handler's name. Griddle 3 left the queue when
  // it started to cook, so 7 is next.
  board->OnMainFoodClick_2(1);
  EXPECT_EQ(State(griddles, 7), "ComalCookingState");
  w->Step();
  board->OnMainFoodClick_1(1);  // every griddle of group 1 cooks: nothing happens
  // Griddle 5 is free but belongs to group 2, and a click for group 1 does not borrow it.
  EXPECT_EQ(State(griddles, 5), "ComalEmptyState");

  // A cooked item of group 2 goes to the lowest waiting tray of group 2 only.
  Messenger::BroadcastSync(MessageId::Click_Finished_Food, 2);
  EXPECT_EQ(State(trays2, 21), "TrayOriginalState");
  EXPECT_EQ(State(trays2, 22), "TrayEmptyState");
  EXPECT_EQ(State(trays1, 11), "TrayEmptyState");
  w->Step();

  // Either topping first; each moves the tray to the other topping's queue.
  game::Messenger::BroadcastSync(MessageId::Click_Finished_Food, 1);
  w->Step();
  // Tray 21 is the only one of group 2 with food on it; 22 is still empty and does not wait for a
  // topping.
  board->OnDosingOneClick(2);
  w->Step();
  EXPECT_EQ(State(trays2, 21), "TrayStageOneState");
  EXPECT_FALSE(Has(board->seqDoSingOne[1], 21));
  EXPECT_TRUE(Has(board->seqDoSingTwo[1], 21));
  board->OnPepersClick(1);  // the named handler of the first topping
  EXPECT_EQ(State(trays1, 11), "TrayStageOneState");
  // Tray 21 already has the first topping, so this one takes it to stage two, out of the second
  // queue and back into the first.
  board->OnDosingTwoClick(2);
  w->Step();
  EXPECT_EQ(State(trays2, 21), "TrayStageTwoState");
  EXPECT_FALSE(Has(board->seqDoSingTwo[1], 21));
  EXPECT_TRUE(Has(board->seqDoSingOne[1], 21));

  // The egg's topping reports success only when a tray took it.
  int found = 0;
  // Tray 21 has had this topping and 22 is empty, so there is no taker and the callback must not
  // run.
  board->OnDosingTwoClickForEgg(2, [&] { ++found; });  // nobody in group 2 waits for it
  EXPECT_EQ(found, 0);
  // Tray 11 has only the first topping and still waits for this one. The callback runs before the
  // call returns, so the count can be read at once.
  board->OnDosingTwoClickForEgg(1, [&] { ++found; });
  EXPECT_EQ(found, 1);
  EXPECT_EQ(State(trays1, 11), "TrayStageTwoState");

  // Delivered: the tray empties; a pre-dish goes onto the lowest empty tray.
  Messenger::BroadcastSync(MessageId::FindFoodSucceed, 21);
  // The delivery message carries a station id and no group, so the board has to find the tray by
  // id alone.
  EXPECT_EQ(State(trays2, 21), "TrayEmptyState");
  w->Step();
  board->OnPreDishClick(2);
  // Trays 21 and 22 are both empty again, and 21 is the lower.
  EXPECT_EQ(State(trays2, 21), "TrayPreStageState");

  // Closed: the hand-over and delivery messages no longer reach it; destroyed: the trays' machines go.
  board->OnUIClose();
  Messenger::BroadcastSync(MessageId::FindFoodSucceed, 11);
  EXPECT_EQ(State(trays1, 11), "TrayStageTwoState");
  // trays1 refers into the board and dies with it, while the tray stands under its own hub and
  // survives. The Ref is taken first so that the tray can still be read.
  eng::Ref<TrayStateControl> tray(trays1[0].get());
  eng::DestroyImmediate(&board->element());
  EXPECT_EQ(tray->_fsm, nullptr);
  EXPECT_EQ(gd->CanSwitch(2, 1), false);
}

TEST_F(BoardStationsTest, MuffinBoardShowsLevelPlusOneStationsFromTheLastAndRoutesTheMuffinsRoad) {
  GlobalData::CurrentLevel = 19999;  // no unlock row of its own
  // Entry 3 sets the griddles and entry 4 the plates, each showing its level plus one, counted
  // from the last child: level 1 shows griddles 7 and 4, level 2 shows plates 18, 15 and 19.
  SetLevels(1, {{3, 1}, {4, 2}});
  eng::Element *griddles = Hub("Comals"), *plates = Hub("Plates");
  for (int id : {1, 2, 7, 4}) Griddle(griddles, id, 1);
  // Plates get the ids 12, 18, 15 and 19, which keeps them apart from the griddles 1, 2, 7 and 4.
  for (int id : {2, 8, 5, 9}) Plate(plates, id + 10);
  auto* board = eng::CreateElement("Board", true)->AddComponent<HallOneBoard>();
  board->ComalHub = board->comalsTrans = griddles;
  board->PlatesHub = board->platesTrans = plates;
  board->HallObjs = Items(4);
  // The fourth item lies beyond the three unlock values, so the board leaves it as it found it. It
  // is switched on here because a hidden item could not show that difference.
  board->HallObjs[3]->SetActive(true);
  board->OnUIShow({});

  EXPECT_EQ(Active(griddles), (std::vector<bool>{false, false, true, true}));
  EXPECT_EQ(Active(plates), (std::vector<bool>{false, true, true, true}));
  EXPECT_EQ(Active(board->HallObjs), (std::vector<bool>{true, true, false, true}));  // any value above 0
  ASSERT_EQ(board->muffinStateControls.size(), 3u);
  EXPECT_EQ(board->muffinStateControls[0]->fsmId, 19);             // collected from the last child backwards
  EXPECT_EQ(board->seqPlate, (HallOneBoard::IdList{19, 15, 18}));  // plates join at once
  EXPECT_TRUE(board->seqComal.empty());                            // griddles a frame later
  w->Step();
  EXPECT_EQ(board->seqComal, (HallOneBoard::IdList{4, 7}));

  const auto& p = board->muffinStateControls;
  // The two clicks fill the two lowest plates, 15 and 18, and 19 stays empty.
  board->OnFinshMuffinClick();
  board->OnFinshMuffinClick();
  EXPECT_EQ(State(p, 15), "MuffinOriginalState");
  EXPECT_EQ(State(p, 18), "MuffinOriginalState");
  // Both filled plates wait for either spread. Mayonnaise goes to 15, which then no longer waits
  // for maple, so maple goes to 18.
  board->OnMayonnaiseClick();
  board->OnMapleClick();
  EXPECT_EQ(State(p, 15), "MuffinWithMayonnaiseState");
  EXPECT_EQ(State(p, 18), "MuffinWithMapleState");
  // Cheese passes over 15 despite its lower id, because a plate with mayonnaise does not wait for
  // cheese. The jam then finds 15.
  board->OnCheeseClick();
  board->OnStrawberryJamClick();
  EXPECT_EQ(State(p, 18), "MuffinWithMapleAndCheeseState");
  EXPECT_EQ(State(p, 15), "MuffinWithMayonnaiseAndStrawberryState");
  board->OnStrawberryJamClick();  // nobody waits: id 0 names no station
  // A plate can be emptied by the delivery message or by the click handler below; both name it by
  // its id.
  Messenger::BroadcastSync(MessageId::FindFoodSucceed, 15);
  EXPECT_EQ(State(p, 15), "MuffinEmptyState");
  board->OnFinishedFoodClick(18);
  EXPECT_EQ(State(p, 18), "MuffinEmptyState");

  // The cake button starts the lowest empty griddle; a hand-over of any group fills the lowest plate.
  board->OnCakeButtonClick();
  const auto& g = board->comalStateCtrlList;
  EXPECT_EQ(State(g, 4), "ComalCookingState");
  Messenger::BroadcastSync(MessageId::Click_Finished_Food, 2);
  EXPECT_EQ(State(p, 15), "MuffinOriginalState");
  // The hand-over has just filled 15, so these clicks take 18 and 19, the last free plates.
  board->OnFinshMuffinClick();
  board->OnFinshMuffinClick();
  EXPECT_TRUE(board->seqPlate.empty());
  // Every plate taken: the baked muffin stays on its griddle when tapped.
  w->Step(static_cast<int>(g[0]->cookingTime * 60) + 5);
  // g[0] is griddle 4, the last child and so the first collected. The wait turns its cooking time
  // into frames at 60 a second plus 5 spare, so 0.5 s would make 35. The assert matters because a
  // griddle still cooking would make the tap below prove nothing.
  ASSERT_EQ(State(g, 4), "ComalCookFinishState");
  g[0]->OnButtonClick();
  EXPECT_EQ(State(g, 4), "ComalCookFinishState");
  // Delivering 19 frees one plate, so the same tap now hands the muffin over and empties the
  // griddle.
  Messenger::BroadcastSync(MessageId::FindFoodSucceed, 19);
  g[0]->OnButtonClick();
  EXPECT_EQ(State(g, 4), "ComalEmptyState");

  board->OnUIClose();
  // Plate 18 holds a muffin that this message would clear if the closed board still listened.
  Messenger::BroadcastSync(MessageId::FindFoodSucceed, 18);
  EXPECT_EQ(State(p, 18), "MuffinOriginalState");
}

TEST_F(BoardStationsTest, ShowCoversTheHallModuleWithTheBoardTemplate) {
  // show points to the static Show of a board class, which lets one loop cover the four boards.
  struct Case {
    void (*show)();
    const char* path;
  };
  for (const Case& k :
       {Case{&HallOneBoard::Show, "UI/HallOneBoard"}, Case{&game::HallTwoBoard::Show, "UI/HallTwoBoard"},
        Case{&game::HallThreeBoard::Show, "UI/HallThreeBoard"},
        Case{&game::HallFourBoard::Show, "UI/HallFourBoard"}}) {
    SCOPED_TRACE(k.path);
    {
      // The inner scope ends this capture before the next one begins, so a line logged here cannot
      // satisfy the check further down.
      test::LogCapture log;
      k.show();  // no hall module in this scene
      EXPECT_TRUE(log.Contains(k.path));
    }
    eng::Element* canvas = eng::CreateElement("HallCanvas", true);
    // Adding the module is enough for Show to find it; nothing is passed to the board.
    auto* mod = canvas->AddComponent<game::ModWindowHall>();
    test::LogCapture log;
    k.show();  // the module asks for exactly that template (none ships with the tests)
    EXPECT_TRUE(log.Contains(std::string("no template at \"") + k.path + "\""));
    // A template that fails to load must not leave an empty group on the module's stack.
    EXPECT_EQ(mod->TopGroup(), nullptr);
    // The next case begins by showing a board without a module, so this one has to be gone by
    // then.
    eng::DestroyImmediate(canvas);
  }
}

}  // namespace
