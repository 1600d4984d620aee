// The tray of restaurants 2 to 4 on the shipped tables: queue membership told to the board a frame
// later, the pre-dish line, the food id of each topping stage per cooking line, serving on a tap,
// throwing away on a long press (and the tap its release sends), the rubbish side goal, and clean-up.
#include <gtest/gtest.h>

#include <memory>
#include <string>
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
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/ui/Image.h"
#include "gameplay/GameControl.h"
#include "gameplay/anim/AnimPool.h"
#include "gameplay/anim/FinishAnimCtrl.h"
#include "gameplay/stations/TrayStateControl.h"
#include "screens/restaurant/HallThreeBoard.h"
#include "support/LevelSupport.h"
#include "support/TestSupport.h"

namespace {

using eng::Vec3;
using eng::ui::Image;
using game::FsmEventID;
using game::GlobalData;
using game::HallBoardBase;
using game::TrayStateControl;
using Ids = HallBoardBase::IdList;

// The same id names the tray's machine in the manager (as the text "3"), fills the board's queues
// and comes back as fsmId in a recorded search.
constexpr int kTrayId = 3;
const Vec3 kTrayPos{-80, 25, 0};

struct Search {
  int foodId;
  Vec3 pos;
  int fsmId;
  int price;
};

// Sets a real board and a booted player round the tray and fills the tray's links with lambdas
// that record calls. A test drives the tray through FireEvent or the button, can read the state at
// once, and must step the world before it reads the board's queues.
class TrayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    player = std::make_unique<test::BootedPlayer>(*w, 30101, 3);
    ASSERT_TRUE(player->booted());
    gd = player->gd;
    saveData = player->saveData;

    board = eng::CreateElement("Board")->AddComponent<game::HallThreeBoard>();
    board->OnUIShow({});
  }
  // Left to the destructor, player would go first, since it is declared after w. Resetting w first
  // removes the elements while the player's data still exists.
  void TearDown() override {
    w.reset();
    player.reset();
  }

  Image* AddImage(const char* name, eng::Element* parent) {
    return eng::CreateElement(name, true, parent)->AddComponent<Image>();
  }
  // Fields, pictures, button and links are filled in before OnInit, which enters the empty state.
  // A pre-dish picture is made just for a tray with EmptyAddIndex off, the kind the tests take
  // through the pre-dish state. sideGoal is read at each call of the link, so a test may change it
  // after the tray is built.
  TrayStateControl* MakeTray(int id = kTrayId, int group = 1, bool emptyAddIndex = true) {
    eng::Element* root = eng::CreateElement("Tray" + std::to_string(id), true);
    root->transform().set_position(kTrayPos);
    auto* t = root->AddComponent<TrayStateControl>();
    t->fsmId = id;
    t->fsmGroupId = group;
    t->EmptyAddIndex = emptyAddIndex;
    t->originalImg = AddImage("Original", root);
    t->stageOneImg = AddImage("One", root);
    t->stageTwoImg = AddImage("Two", root);
    t->stageThreeImg = AddImage("Three", root);
    if (!emptyAddIndex) t->stagePreImg = AddImage("Pre", root);
    t->buttonSelf = root->AddComponent<game::DoubleClickButton>();
    t->links.SecondGoalType = [this] { return sideGoal; };
    t->links.SearchCutDishesIndex = [this](int foodId, const Vec3& pos, int fsmId, int price) {
      searches.push_back({foodId, pos, fsmId, price});
    };
    t->links.ShowExtraChoice = [this](int goal) { extraChoices.push_back(goal); };
    t->OnInit();
    return t;
  }

  // Gives an empty text when there is no machine, because dynamic_cast of a null pointer is null;
  // In() then answers false.
  static std::string State(const TrayStateControl& t) {
    auto* fsm = dynamic_cast<Dunmar::Fsm::Fsm<TrayStateControl>*>(t._fsm.get());
    return fsm ? fsm->CurrentStateName() : "";
  }
  static bool In(const TrayStateControl& t, const std::string& state) { return State(t).ends_with(state); }
  static bool Shown(const eng::Ref<Image>& img) { return img && img->element().activeSelf(); }
  static void Tap(TrayStateControl& t) {
    eng::ui::PointerEvent e;
    e.clickCount = 1;
    t.buttonSelf->OnPointerClick(e);
  }
  // At 60 steps to the second, 63 steps hold the button for 1.05 s, just over the second a long
  // press needs. The throw therefore happens while the button is still down, and the release and
  // its tap find the tray already empty.
  void LongPressAndRelease(TrayStateControl& t) {
    eng::ui::PointerEvent e;
    t.buttonSelf->OnPointerDown(e);
    w->Step(63);
    t.buttonSelf->OnPointerUp(e);
    Tap(t);
  }
  // Every queue of the board for one line, in the order trays, pre-dishes, dosing one, dosing two.
  std::vector<Ids> Queues(int group) {
    // Lines count from 1 and the board's arrays from 0. A group of 0 would wrap round to the
    // largest size_t and index far outside the arrays.
    const size_t g = static_cast<size_t>(group - 1);
    return {board->seqTrays[g], board->preDishes[g], board->seqDoSingOne[g], board->seqDoSingTwo[g]};
  }

  std::unique_ptr<test::TestWorld> w = std::make_unique<test::TestWorld>();
  std::unique_ptr<test::BootedPlayer> player;
  GlobalData* gd = nullptr;
  game::GlobalSaveData* saveData = nullptr;
  HallBoardBase* board = nullptr;
  int sideGoal = 0;
  std::vector<Search> searches;
  std::vector<int> extraChoices;
};

TEST_F(TrayTest, StatesTellTheBoardTheirQueuesOfTheirOwnLineAFrameLater) {
  TrayStateControl& t = *MakeTray(kTrayId, 2);
  const Ids me{kTrayId}, none{};
  EXPECT_EQ(Queues(2), (std::vector<Ids>{none, none, none, none}));
  w->Step();
  EXPECT_EQ(Queues(2), (std::vector<Ids>{me, me, none, none}));
  EXPECT_EQ(Queues(1), (std::vector<Ids>{none, none, none, none}));

  struct Step {
    FsmEventID event;
    const char* state;
    std::vector<Ids> queues;
  };
  // All rows run on one tray, so each starts from the state the row above left. Queue membership
  // follows the present state, not the toppings so far: stage one waits for dosing two, and moving
  // on to stage two puts the tray back in the queue of dosing one, although that topping is
  // already on it.
  const Step steps[] = {
      {FsmEventID::PlateToEmptyState, "TrayEmptyState", {me, me, none, none}},  // ignored while empty
      {FsmEventID::SwitchToPlate, "TrayOriginalState", {none, none, me, me}},
      {FsmEventID::SwitchToPlate, "TrayOriginalState", {none, none, me, me}},  // already full
      {FsmEventID::ChangeToStageOneState, "TrayStageOneState", {none, none, none, me}},
      {FsmEventID::ChangeToStageTwoState, "TrayStageTwoState", {none, none, me, none}},
      {FsmEventID::ChangeToStageOneState, "TrayStageOneState", {none, none, none, me}},
      {FsmEventID::PlateToEmptyState, "TrayEmptyState", {me, me, none, none}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.state);
    // The state changes inside FireEvent and is checked before the step; the queues catch up only
    // with the step.
    t.FireEvent(s.event);
    EXPECT_TRUE(In(t, s.state)) << State(t);
    w->Step();
    EXPECT_EQ(Queues(2), s.queues);
  }
  EXPECT_FALSE(Shown(t.originalImg) || Shown(t.stageOneImg) || Shown(t.stageTwoImg));
}

TEST_F(TrayTest, FoodIdOfEachStageComesFromTheLinesEntryOfTheRestaurantsPair) {
  // Stage pairs [group 1, group 2]: restaurant 3 [0,1] [3,4] [0,5] [0,6]; restaurant 4 [0,1] [6,4] [7,3]
  // [8,5].
  const auto one = FsmEventID::ChangeToStageOneState, two = FsmEventID::ChangeToStageTwoState;
  struct Case {
    int hall, group;
    std::vector<FsmEventID> toppings;
    int foodId;
  };
  const Case cases[] = {
      {3, 1, {}, 0},    {3, 2, {}, 1},         {3, 1, {one}, 3},      {3, 2, {one}, 4},
      {3, 2, {two}, 5}, {3, 2, {one, two}, 6}, {3, 2, {two, one}, 6}, {3, 2, {one, two, one}, 6},
      {4, 1, {}, 0},    {4, 1, {one}, 6},      {4, 1, {two}, 7},      {4, 1, {two, one}, 8},
      {4, 2, {one}, 4}, {4, 2, {two}, 3},      {4, 2, {one, two}, 5}, {4, 2, {two, one, two}, 5},
  };
  // Trays of earlier rows stay alive until TearDown, so each row takes an id of its own, from 11
  // up, to get its own machine.
  int id = 10;
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "hall " << k.hall << " group " << k.group << " toppings "
                                    << k.toppings.size());
    GlobalData::CurrentHall = k.hall;
    TrayStateControl& t = *MakeTray(++id, k.group);
    t.FireEvent(FsmEventID::SwitchToPlate);
    for (FsmEventID e : k.toppings) t.FireEvent(e);
    EXPECT_EQ(t.cutStateId, k.foodId);
    EXPECT_TRUE(Shown(t.originalImg));  // layers stack over the plain food
    Tap(t);
    ASSERT_FALSE(searches.empty());
    EXPECT_EQ(searches.back().foodId, k.foodId);
    // The records of earlier rows are still in the list, so this check also proves that this tap
    // was recorded: a lost tap would leave the previous row's id at the back.
    EXPECT_EQ(searches.back().fsmId, id);
    EXPECT_EQ(searches.back().price, gd->CalcStateSellValue(k.foodId));
    // Without this line a price of 0 on both sides would pass the comparison above.
    EXPECT_GT(searches.back().price, 0);
    EXPECT_FLOAT_EQ(searches.back().pos.y, kTrayPos.y);
  }
}

// With EmptyAddIndex off, an empty tray is queued for a pre-dish alone. The pre-dish moves it into
// the queue for food, which is also when IsHasEmptyTrayPos turns true. Clearing the food takes the
// pre-dish away too, so the cycle starts again.
TEST_F(TrayTest, WithoutEmptyAddIndexATrayTakesFoodOnlyOnceItHoldsAPreDish) {
  TrayStateControl& t = *MakeTray(kTrayId, 1, false);
  const Ids me{kTrayId}, none{};
  w->Step();
  EXPECT_EQ(Queues(1), (std::vector<Ids>{none, me, none, none}));
  EXPECT_FALSE(board->IsHasEmptyTrayPos(1));

  t.FireEvent(FsmEventID::ChangeToPreStageState);
  w->Step();
  EXPECT_TRUE(In(t, "TrayPreStageState"));
  EXPECT_TRUE(Shown(t.stagePreImg));
  EXPECT_EQ(Queues(1), (std::vector<Ids>{me, none, none, none}));
  EXPECT_TRUE(board->IsHasEmptyTrayPos(1));
  t.FireEvent(FsmEventID::ChangeToPreStageState);  // one pre-dish only
  t.FireEvent(FsmEventID::PlateToEmptyState);      // nothing edible to clear yet
  Tap(t);
  EXPECT_TRUE(searches.empty());
  EXPECT_TRUE(In(t, "TrayPreStageState"));

  t.FireEvent(FsmEventID::SwitchToPlate);
  w->Step();
  EXPECT_EQ(t.cutStateId, 0);
  EXPECT_TRUE(Shown(t.stagePreImg) && Shown(t.originalImg));
  EXPECT_EQ(Queues(1), (std::vector<Ids>{none, none, me, me}));
  t.FireEvent(FsmEventID::PlateToEmptyState);
  w->Step();
  EXPECT_FALSE(Shown(t.stagePreImg));
  EXPECT_EQ(Queues(1), (std::vector<Ids>{none, me, none, none}));
}

TEST_F(TrayTest, ALongPressThrowsTheFoodAndTheReleaseTapServesNothing) {
  nlohmann::json root = {{"name", "Food"}, {"transform", {{"localPosition", {0, 0, 0}}}}};
  eng::Template food(nlohmann::json{{"format", 1}, {"root", root}});
  auto* anim = eng::CreateElement("Anim", true)->AddComponent<game::FinishAnimCtrl>();
  anim->AnimPool = eng::CreateElement("AnimPool")->AddComponent<game::AnimPool>();
  anim->RubbishPos = {nullptr, nullptr, eng::CreateElement("Bin", true)};
  anim->AnimFoodObjs3 = std::vector<eng::Ref<eng::Template>>(6, &food);
  w->Step();
  TrayStateControl& t = *MakeTray();
  // Linking after OnInit is early enough, because the control is needed only when a throw starts
  // the flight.
  t.links.finishAnimCtrl = anim;
  t.FireEvent(FsmEventID::SwitchToPlate);
  t.FireEvent(FsmEventID::ChangeToStageTwoState);
  LongPressAndRelease(t);
  EXPECT_TRUE(In(t, "TrayEmptyState"));
  EXPECT_TRUE(t.IsTriggerLongPress);  // set when the flight to the bin set off
  EXPECT_TRUE(searches.empty());
  EXPECT_FALSE(t.isEnterTwoStage);
  LongPressAndRelease(t);  // nothing on it: nothing happens
  EXPECT_TRUE(In(t, "TrayEmptyState"));

  t.FireEvent(FsmEventID::SwitchToPlate);
  // The flag outlives the throw and falls when new food arrives, so the tap below counts as an
  // ordinary one and serves.
  EXPECT_FALSE(t.IsTriggerLongPress);
  Tap(t);
  ASSERT_EQ(searches.size(), 1u);
  EXPECT_EQ(searches[0].foodId, 0);
}

TEST_F(TrayTest, ThrowOffersTheExtraChanceOnlyWhenTheRubbishTipWasSeenOnARubbishLevel) {
  struct Case {
    int sideGoal;
    bool tipSeen, offers;
  };
  // Both conditions must hold: goal 2 with the tip unseen offers nothing, and neither does a seen
  // tip under goal 1. Only the first row reaches ShowExtraChoice, which is handed the goal, 2.
  for (const Case& k :
       {Case{2, true, true}, Case{2, false, false}, Case{1, true, false}, Case{0, false, false}}) {
    SCOPED_TRACE(testing::Message() << k.sideGoal << " " << k.tipSeen);
    sideGoal = k.sideGoal;
    saveData->SetGuidance_SideGoal_Rubbish(k.tipSeen);
    extraChoices.clear();
    TrayStateControl& t = *MakeTray();
    t.OnlongPressClick();  // an empty tray throws nothing
    EXPECT_TRUE(extraChoices.empty());
    t.FireEvent(FsmEventID::SwitchToPlate);
    t.OnlongPressClick();
    EXPECT_TRUE(In(t, "TrayEmptyState"));
    EXPECT_EQ(extraChoices, k.offers ? std::vector<int>{2} : std::vector<int>{});
    EXPECT_EQ(saveData->Guidance_SideGoal_Rubbish(), k.tipSeen);  // the tray never runs the tip
    // The next row builds a tray with the same id, so this one's machine and element have to be
    // gone first.
    t.OnDes();
    eng::DestroyImmediate(&t.element());
  }
}

TEST_F(TrayTest, MachineGoesWithOnDesOrWithTheComponentAndTheIdCanBeBuiltAgain) {
  auto* manager = game::GameControl::FsmManager();
  const std::string name = std::to_string(kTrayId);
  TrayStateControl& t = *MakeTray();
  t.FireEvent(FsmEventID::SwitchToPlate);
  // No frame passes between the food and this second OnInit, so the board hears of both states in
  // the same step. What remains must be the empty tray's two queues, with the id once in each.
  t.OnInit();  // shown again: starts over, once
  EXPECT_TRUE(In(t, "TrayEmptyState"));
  // A second listener would make one tap serve twice.
  EXPECT_EQ(t.buttonSelf->onClick.listenerCount(), 1u);
  w->Step();
  EXPECT_EQ(Queues(1), (std::vector<Ids>{{kTrayId}, {kTrayId}, {}, {}}));

  // The machine is gone as soon as OnDes returns, while the queues are checked after the next
  // step.
  t.OnDes();
  EXPECT_FALSE(manager->HasFsm<TrayStateControl>(name));
  t.FireEvent(FsmEventID::SwitchToPlate);  // no machine: ignored
  w->Step();
  EXPECT_EQ(Queues(1), (std::vector<Ids>{{}, {}, {}, {}}));
  eng::DestroyImmediate(&t.element());

  // Destroyed without OnDes (the scene went away first): nothing blocks the next level's tray.
  TrayStateControl& u = *MakeTray();
  eng::DestroyImmediate(&u.element());
  EXPECT_FALSE(manager->HasFsm<TrayStateControl>(name));
  TrayStateControl& v = *MakeTray();
  EXPECT_TRUE(In(v, "TrayEmptyState"));
}

}  // namespace
