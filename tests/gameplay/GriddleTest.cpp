// The griddle on the shipped tables: cooking under the green ring, the hand-over to a free plate or
// tray, the burn countdown and when it is skipped, the boosters, and what burnt food sets off.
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
#include "engine/ui/Image.h"
#include "gameplay/GameControl.h"
#include "gameplay/anim/FinishAnimCtrl.h"
#include "gameplay/stations/ComalStateControl.h"
#include "screens/restaurant/HallOneBoard.h"
#include "screens/restaurant/HallTwoBoard.h"
#include "support/LevelSupport.h"
#include "support/TestSupport.h"

namespace {

using eng::ui::Image;
using game::ComalStateControl;
using game::ComalStateType;
using game::FsmEventID;
using game::GlobalData;
using game::MessageId;
using game::Messenger;

// Runs a griddle's state machine inside a booted game and checks what it shows, which board queue
// it sits in and what it reports. The fixture boots a player, shows a board and builds griddles
// whose links to other modules are lambdas that record into fixture fields. A test fires events or
// sends pointer input, steps frames for time to pass, then compares state names, images and
// records. Queue and hand-over messages need a frame to arrive, while state changes from taps and
// events show at once.
constexpr int kGriddleId = 3;
constexpr int kLevelIndex = 0;  // the muffin griddle's item entry
constexpr int kSellIndex = 10;  // its cooldown column

// Shared set-up for the griddle cases. The tests read recorded calls from its vectors, so a loop
// over several cases has to clear those vectors itself.
class GriddleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    player = std::make_unique<test::BootedPlayer>(*w, 10101, 1);
    ASSERT_TRUE(player->booted());
    gd = player->gd;
    saveData = player->saveData;
    // Burning is off while the tutorial is unfinished, so the fixture marks it finished; otherwise
    // the countdown tests would wait for nothing.
    gd->SetIsFinishGuidance(true);

    // The message carries the griddle's group, not its id: griddle 3 of group 1 records 1.
    Messenger::AddListener(MessageId::Click_Finished_Food,
                           game::Callback<int>([this](int g) { handedOver.push_back(g); }));
    board = eng::CreateElement("Board")->AddComponent<game::HallOneBoard>();
    board->OnUIShow({});
  }
  void TearDown() override {
    // The world goes before the player. Left to the destructor, the order would be the reverse of
    // the declarations and the player would go first.
    w.reset();
    player.reset();
    // These flags are static and outlive the fixture. A quick-cook flag left on would give the
    // next griddle a cook time of half a second instead of the table's.
    GlobalData::IsOpenQuickCook = GlobalData::IsOpenNoFireBlack = false;
  }

  Image* AddImage(const char* name, eng::Element* parent) {
    return eng::CreateElement(name, true, parent)->AddComponent<Image>();
  }
  // A griddle with its three food images, its button and its timer; initialised by the board.
  ComalStateControl* MakeGriddle(int id = kGriddleId, int group = 1) {
    // Builds the objects by hand in place of a scene. The fields and links are filled first and
    // OnInit runs last, because initialisation already picks the cook time and enters the empty
    // state.
    eng::Element* root = eng::CreateElement("Comal" + std::to_string(id), true);
    auto* c = root->AddComponent<ComalStateControl>();
    c->fsmId = id;
    c->fsmGroupId = group;
    c->levelIndex = kLevelIndex;
    c->sellIndex = kSellIndex;
    c->cooking = AddImage("Cooking", root);
    c->cookingFinish = AddImage("Finish", root);
    c->cookingBlack = AddImage("Black", root);
    c->buttonSelf = root->AddComponent<game::DoubleClickButton>();
    eng::Element* timerObj = eng::CreateElement("Timer", true, root);
    timer = timerObj->AddComponent<game::TimerImg>();
    timer->timerBgGreen = AddImage("BgGreen", timerObj);
    timer->timerBgRed = AddImage("BgRed", timerObj);
    timer->greenImg = AddImage("Green", timerObj);
    timer->yellowImg = AddImage("Yellow", timerObj);
    c->timerImgObj = timerObj;
    // Reads the fixture field at call time, so a test can pick the side goal without rebuilding
    // the links.
    c->links.SecondGoalType = [this] { return sideGoal; };
    c->links.StartSpecificGuidance = [this](const eng::Vec3&, int type) { guidances.push_back(type); };
    // Keeps the finish callback instead of running it, which lets a test check the state before
    // and after the tip ends.
    c->links.StartSpecificGuidanceSec = [this](int type, std::function<void()> finish) {
      guidances.push_back(type);
      guidanceFinish = std::move(finish);
    };
    // Stands in for the tutorial: handlers gather in one delegate, and calling hook() runs those
    // still registered.
    c->links.AddBlackFoodHook = [this](const game::Delegate<>& h) { hook += h; };
    c->links.RemoveBlackFoodHook = [this](const game::Delegate<>& h) { hook -= h; };
    c->links.ShowExtraChoice = [this](int goal) { extraChoices.push_back(goal); };
    c->OnInit();
    return c;
  }

  // The current state's name is on the concrete machine, not the interface held by the griddle,
  // hence the cast. Without a machine the result is empty and In() is false for a real state name.
  static std::string State(const ComalStateControl& c) {
    auto* fsm = dynamic_cast<Dunmar::Fsm::Fsm<ComalStateControl>*>(c._fsm.get());
    return fsm ? fsm->CurrentStateName() : "";
  }
  // Compares the end of the name, so a namespace in front of the state's class does not matter.
  static bool In(const ComalStateControl& c, const char* state) {
    const std::string name = State(c);
    return name.size() >= std::string(state).size() && name.ends_with(state);
  }
  // Looks at the whole parent chain: a timer image counts as hidden when its Timer object is off,
  // even if its own flag is on.
  static bool Shown(const eng::Ref<Image>& img) { return img && img->element().activeInHierarchy(); }
  // Converts to whole frames at 60 a second; the added half rounds to the nearest. 1.05 s gives
  // 63.5, cut to 63 frames.
  void Advance(double seconds) { w->Step(static_cast<int>(seconds * 60.0 + 0.5)); }
  void Tap(ComalStateControl& c) {
    eng::ui::PointerEvent e;
    e.clickCount = 1;
    c.buttonSelf->OnPointerClick(e);
  }
  // Held for 63 frames, just over a second. No click follows the release here.
  void LongPress(ComalStateControl& c) {
    eng::ui::PointerEvent e;
    c.buttonSelf->OnPointerDown(e);
    Advance(1.05);
    c.buttonSelf->OnPointerUp(e);
  }
  // Cooks and waits out the cook time so the food is finished.
  void Finish(ComalStateControl& c) {
    // The extra 0.05 s is three frames of slack, so the finished state is already slightly old on
    // return. A failed ASSERT leaves this helper alone; the calling test carries on.
    c.FireEvent(FsmEventID::Transform2Cooking);
    Advance(c.cookingTime + 0.05);
    ASSERT_TRUE(In(c, "ComalCookFinishState")) << State(c);
  }

  std::unique_ptr<test::TestWorld> w = std::make_unique<test::TestWorld>();
  std::unique_ptr<test::BootedPlayer> player;
  GlobalData* gd = nullptr;
  game::GlobalSaveData* saveData = nullptr;
  game::HallOneBoard* board = nullptr;
  // Belongs to the griddle built last; another MakeGriddle call replaces it.
  game::TimerImg* timer = nullptr;
  // 0 is no side goal, 2 the rubbish goal and 3 the black-food goal.
  int sideGoal = 0;
  std::vector<int> handedOver, guidances, extraChoices;
  std::function<void()> guidanceFinish;
  game::Delegate<> hook;
};

TEST_F(GriddleTest, CooksForTheTableTimeAndHandsOverOnlyToAFreePlate) {
  ComalStateControl& c = *MakeGriddle();
  const float tableTime = static_cast<float>(gd->GetCutItemCdTime(kLevelIndex, kSellIndex));
  // The waits below subtract 0.2 s from this time, so a tiny table value would make them
  // meaningless.
  ASSERT_GT(tableTime, 1.f);
  EXPECT_FLOAT_EQ(c.cookingTime, tableTime);
  EXPECT_TRUE(In(c, "ComalEmptyState"));
  EXPECT_FALSE(c.buttonSelf->interactable);
  EXPECT_FALSE(c.timerImgObj->activeSelf());
  EXPECT_TRUE(board->seqComal.empty());  // queue messages arrive a frame later
  w->Step();
  EXPECT_EQ(board->seqComal, std::vector<int>{kGriddleId});

  c.FireEvent(FsmEventID::ComalToEmptyState);  // not subscribed in Empty: ignored
  c.FireEvent(FsmEventID::Transform2Cooking);
  w->Step();
  EXPECT_TRUE(board->seqComal.empty());
  EXPECT_TRUE(Shown(c.cooking));
  EXPECT_TRUE(c.timerImgObj->activeSelf());
  // Brackets the end of cooking: the first wait stops about 0.2 s short, the second goes about 0.1
  // s past it.
  Advance(tableTime - 0.2);
  EXPECT_TRUE(In(c, "ComalCookingState"));
  Advance(0.3);
  ASSERT_TRUE(In(c, "ComalCookFinishState"));
  EXPECT_FALSE(Shown(c.cooking));
  EXPECT_TRUE(Shown(c.cookingFinish));
  EXPECT_TRUE(c.buttonSelf->interactable);
  EXPECT_TRUE(Shown(timer->timerBgRed));  // the burn countdown runs

  // No free plate: the tap does nothing and the countdown goes on.
  Tap(c);
  w->Step();
  EXPECT_TRUE(In(c, "ComalCookFinishState"));
  EXPECT_TRUE(handedOver.empty());
  const float burnt = timer->yellowImg->fillAmount;
  EXPECT_GT(burnt, 0.f);

  // A free plate is the one thing that was lacking; the same tap now empties the griddle without
  // waiting for a frame.
  board->AddPlateIndex(2);
  Tap(c);
  EXPECT_TRUE(In(c, "ComalEmptyState"));
  EXPECT_FALSE(Shown(c.cookingFinish));
  w->Step();
  EXPECT_EQ(handedOver, std::vector<int>{1});
  EXPECT_EQ(board->seqComal, std::vector<int>{kGriddleId});
  Advance(20);  // the killed countdown never burns the next food
  EXPECT_TRUE(In(c, "ComalEmptyState"));
  // The finished state must take its click handler along when it leaves, or handlers would pile up
  // with each round of cooking.
  EXPECT_EQ(c.buttonSelf->onClick.listenerCount(), 0u);

  // The tutorial's simulated tap takes the same road.
  Finish(c);
  // No new plate is added: plate 2 is still in the board's queue, since handing over does not
  // remove it.
  c.OnButtonClick();
  EXPECT_TRUE(In(c, "ComalEmptyState"));
}

TEST_F(GriddleTest, TrayHallsHandOverOnlyWhenTheGriddlesOwnLineHasAFreeTray) {
  // Set before the board and the griddle are built, so both start in a hall that uses trays.
  GlobalData::CurrentHall = 2;
  auto* trays = eng::CreateElement("Board2")->AddComponent<game::HallTwoBoard>();
  trays->OnUIShow({});
  ComalStateControl& c = *MakeGriddle(4, 2);
  Finish(c);
  Messenger::BroadcastSync(MessageId::AddTrayIndex, 1, 1);  // a free tray, but of the other line
  Tap(c);
  EXPECT_TRUE(In(c, "ComalCookFinishState"));
  Messenger::BroadcastSync(MessageId::AddTrayIndex, 2, 5);
  Tap(c);
  EXPECT_TRUE(In(c, "ComalEmptyState"));
  w->Step();
  EXPECT_EQ(handedOver, std::vector<int>{2});
  // Lines count from 1 but the vector from 0, so group 2 is found at index 1.
  EXPECT_EQ(trays->seqComals[1], std::vector<int>{4});
}

TEST_F(GriddleTest, FinishedFoodBurnsOnlyAfterTheTutorialAndWithoutTheNoBurnBooster) {
  struct Case {
    const char* name;
    bool tutorialDone, noBurn, burns;
  };
  for (const Case& k : {Case{"plain", true, false, true}, Case{"tutorial", false, false, false},
                        Case{"no-burn booster", true, true, false}}) {
    SCOPED_TRACE(k.name);
    gd->SetIsFinishGuidance(k.tutorialDone);
    GlobalData::IsOpenNoFireBlack = k.noBurn;
    ComalStateControl& c = *MakeGriddle();
    Finish(c);
    // Finish() has already used about 0.05 s of the countdown. This stops some 0.15 s before the
    // burn, and the next 0.3 s carries it about as far past.
    Advance(c.cookFinishToBlackTime - 0.2);
    EXPECT_TRUE(In(c, "ComalCookFinishState"));
    Advance(0.3);
    EXPECT_EQ(In(c, "ComalBlackState"), k.burns) << State(c);
    if (!k.burns) {
      // A long wait shows that the countdown is off and not merely slower.
      Advance(100);
      EXPECT_TRUE(In(c, "ComalCookFinishState"));
      EXPECT_FLOAT_EQ(timer->yellowImg->fillAmount, 0.f);  // no yellow ring at all
    } else {
      EXPECT_EQ(c.StateType, ComalStateType::black);
      EXPECT_TRUE(Shown(c.cookingBlack));
      EXPECT_FALSE(timer->element().activeSelf());
    }
    // The next case reuses the same id, so the old machine must be gone first. The extra frame
    // delivers queue messages still under way.
    eng::DestroyImmediate(&c.element());
    w->Step();
  }
}

TEST_F(GriddleTest, QuickCookTakesHalfASecondWhateverTheTableSays) {
  // Switched on before the griddle is built, because the cook time is already fixed when
  // initialisation returns.
  GlobalData::IsOpenQuickCook = true;
  ComalStateControl& c = *MakeGriddle();
  EXPECT_FLOAT_EQ(c.cookingTime, 0.5f);
  c.FireEvent(FsmEventID::Transform2Cooking);
  // Half a second is 30 frames: 27 have run here, and the next wait makes it 33.
  Advance(0.45);
  EXPECT_TRUE(In(c, "ComalCookingState"));
  Advance(0.1);
  EXPECT_TRUE(In(c, "ComalCookFinishState"));
}

TEST_F(GriddleTest, BurntFoodIgnoresTapsAndIsClearedIntoTheBinByALongPress) {
  auto* anim = eng::CreateElement("Anim", true)->AddComponent<game::FinishAnimCtrl>();
  anim->RubbishPos = {eng::CreateElement("Bin", true)};
  // With a plate free, a refused tap can only come from the food being burnt.
  board->AddPlateIndex(1);
  ComalStateControl& c = *MakeGriddle();
  c.links.finishAnimCtrl = anim;
  Finish(c);
  Advance(c.cookFinishToBlackTime + 0.05);
  ASSERT_TRUE(In(c, "ComalBlackState"));
  Tap(c);
  // The event, the simulated tap and the real tap are the three ways that empty a finished
  // griddle; none may work on burnt food.
  c.FireEvent(FsmEventID::ComalToEmptyState);
  c.OnButtonClick();
  w->Step();
  EXPECT_TRUE(In(c, "ComalBlackState"));
  EXPECT_TRUE(handedOver.empty());

  const size_t before = anim->element().childCount();
  LongPress(c);
  EXPECT_TRUE(In(c, "ComalEmptyState"));
  EXPECT_EQ(c.StateType, ComalStateType::empty);
  EXPECT_FALSE(Shown(c.cookingBlack));
  EXPECT_EQ(anim->element().childCount(), before + 1);  // the burnt copy flies to the bin
  EXPECT_EQ(c.buttonSelf->OnLongPress().listenerCount(), 0u);
  EXPECT_TRUE(extraChoices.empty());  // no side goal
  // Gone from the tutorial's hook too: a later guidance must not clear food cooking here.
  c.FireEvent(FsmEventID::Transform2Cooking);
  hook();
  EXPECT_TRUE(In(c, "ComalCookingState"));
}

TEST_F(GriddleTest, WhatABurnSetsOffDependsOnTheSideGoalAndTheShownTips) {
  struct Case {
    const char* name;
    int sideGoal, level;
    bool blackTipDone, sideTipDone;
    std::vector<int> guidances, extraAtBurn, extraAtClear;
  };
  // A rubbish goal counts when the burnt food is cleared, a black-food goal when it burns. With
  // goal 3 and its tip unseen, guidance 2 runs in place of the choice; once seen, the burn itself
  // offers choice 3 and clearing adds nothing. Goal 3 also suppresses the ordinary first-burn tip,
  // type 0.
  const std::vector<Case> cases = {
      {"first burn ever", 0, 10101, false, false, {0}, {}, {}},
      {"tip already shown", 0, 10101, true, false, {}, {}, {}},
      {"past the first restaurant", 0, 12101, false, false, {}, {}, {}},
      {"rubbish goal", 2, 10101, true, false, {}, {}, {2}},
      {"black-food goal, first time", 3, 10101, false, false, {2}, {}, {}},
      {"black-food goal, tip shown", 3, 10101, false, true, {}, {3}, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    sideGoal = k.sideGoal;
    GlobalData::CurrentLevel = k.level;
    saveData->SetGuidance_BlackFood(k.blackTipDone);
    saveData->SetGuidance_SideGoal_BlackFood(k.sideTipDone);
    guidances.clear();
    extraChoices.clear();
    ComalStateControl& c = *MakeGriddle();
    Finish(c);
    Advance(c.cookFinishToBlackTime + 0.05);
    ASSERT_TRUE(In(c, "ComalBlackState"));
    EXPECT_EQ(guidances, k.guidances);
    EXPECT_EQ(extraChoices, k.extraAtBurn);
    // Emptied between the burn and the clearing, so the second check sees what the clearing adds
    // and nothing older.
    extraChoices.clear();
    hook();  // the tutorial's hook clears like a long press
    EXPECT_TRUE(In(c, "ComalEmptyState"));
    EXPECT_EQ(extraChoices, k.extraAtClear);
    eng::DestroyImmediate(&c.element());
    w->Step();
  }

  // The side-goal tip's finish opens the fail dialog and marks the tip shown.
  ASSERT_TRUE(guidanceFinish);
  // The last case left this flag true; it is cleared so that the check below proves the callback
  // sets it.
  saveData->SetGuidance_SideGoal_BlackFood(false);
  guidanceFinish();
  EXPECT_TRUE(saveData->Guidance_SideGoal_BlackFood());
}

TEST_F(GriddleTest, DestroyingTheGriddleDropsItsMachineAndASecondInitStartsOver) {
  ComalStateControl& c = *MakeGriddle();
  auto* manager = game::GameControl::FsmManager();
  ASSERT_TRUE(manager->HasFsm<ComalStateControl>(std::to_string(kGriddleId)));
  Finish(c);
  // Restarts with finished food and a running countdown, the moment when leftovers of the old
  // machine could do harm.
  c.OnInit();  // the board shown again
  EXPECT_TRUE(In(c, "ComalEmptyState"));
  Advance(30);  // the old machine's timers are spent on nothing
  EXPECT_TRUE(In(c, "ComalEmptyState"));
  // A single entry: starting over must not queue the griddle twice.
  EXPECT_EQ(board->seqComal, std::vector<int>{kGriddleId});
  eng::DestroyImmediate(&c.element());
  EXPECT_FALSE(manager->HasFsm<ComalStateControl>(std::to_string(kGriddleId)));
}

}  // namespace
