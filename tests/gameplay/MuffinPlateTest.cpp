// The restaurant-1 muffin plate on the shipped tables: its walk through the board's queues, the stacked
// toppings and their prices, serving on a tap, throwing into the bin on a long press (and the tap its
// release sends), the rubbish side goal, the tutorial's hooks, the flight to an order, and clean-up.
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
#include "gameplay/stations/MuffinStateControl.h"
#include "screens/restaurant/HallOneBoard.h"
#include "support/LevelSupport.h"
#include "support/TestSupport.h"

namespace {

using eng::Vec3;
using eng::ui::Image;
using game::FsmEventID;
using game::GlobalData;
using game::HallOneBoard;
using game::MuffinStateControl;

// Walks a muffin plate's state machine through filling, topping, serving, throwing and flying, in
// a booted game with a real restaurant board. The fixture builds the plate by hand and swaps its
// links for lambdas that record calls, so tests can compare dishes, prices, tips and dialogs.
// Events move the plate from empty to plain, then to maple or mayonnaise, then to cheese or
// strawberry, and the board's queues follow within the same call. The board must therefore be
// shown before a plate is initialised.
constexpr int kPlateId = 2;
const Vec3 kPlatePos{120, -40, 0};

// One recorded offer of a dish to the orders, as made by a tap on a filled plate.
struct Search {
  int foodId;
  Vec3 pos;
  int fsmId;
  int price;
};

// The smallest template the flights need: a named root at the origin. The JSON library turns a
// list of string-first pairs into an object, while the three plain numbers stay an array.
std::unique_ptr<eng::Template> MakeTemplate(const std::string& name) {
  nlohmann::json root = {{"name", name}, {"transform", {{"localPosition", {0, 0, 0}}}}};
  return std::make_unique<eng::Template>(nlohmann::json{{"format", 1}, {"root", root}});
}

// Keeps the world, the player, the board and the records of one test. Loops over several cases
// clear the records they compare.
class MuffinPlateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    player = std::make_unique<test::BootedPlayer>(*w, 10101, 1);
    ASSERT_TRUE(player->booted());
    gd = player->gd;
    saveData = player->saveData;
    dc = player->dc;

    board = eng::CreateElement("Board")->AddComponent<HallOneBoard>();
    board->OnUIShow({});
  }
  void TearDown() override {
    // The world is dropped first, while the player and the food templates it may still point to
    // are alive.
    w.reset();
    player.reset();
  }

  Image* AddImage(const char* name, eng::Element* parent) {
    return eng::CreateElement(name, true, parent)->AddComponent<Image>();
  }
  // A plate with its five layers, its food object and its button; initialised as the board does.
  MuffinStateControl* MakePlate(int id = kPlateId) {
    eng::Element* root = eng::CreateElement("Plate" + std::to_string(id), true);
    // A position away from the origin, so that a recorded position of zero would show up as an
    // error.
    root->transform().set_position(kPlatePos);
    auto* p = root->AddComponent<MuffinStateControl>();
    p->fsmId = id;
    // The layers hang under a separate food object. A flight moves that object and leaves the
    // plate and its button in place.
    eng::Element* food = eng::CreateElement("Content", true, root);
    p->content = food;
    p->originalImg = AddImage("Original", food);
    p->mayonnaiseImg = AddImage("Mayonnaise", food);
    p->mappleImg = AddImage("Maple", food);
    p->strawberryJamImg = AddImage("Strawberry", food);
    p->cheeseImg = AddImage("Cheese", food);
    p->buttonSelf = root->AddComponent<game::DoubleClickButton>();
    // Looked up when asked, so tests may change the side goal after the plate exists.
    p->links.SecondGoalType = [this] { return sideGoal; };
    p->links.SearchCutDishesIndex = [this](int foodId, const Vec3& pos, int fsmId, int price) {
      searches.push_back({foodId, pos, fsmId, price});
    };
    p->links.StartSpecificGuidance = [this](const Vec3& pos, int type) {
      guidances.push_back(type);
      guidancePos = pos;
    };
    // The finish callback is stored, not run; the test decides when the tip is over.
    p->links.StartSpecificGuidanceSec = [this](int type, std::function<void()> finish) {
      guidances.push_back(type);
      guidanceFinish = std::move(finish);
    };
    // Plates add and remove their handlers here. The delegate tests false once no handler is left,
    // which the clean-up checks rely on.
    p->links.AddFinishedFoodHook = [this](const game::Delegate<int>& h) { hook += h; };
    p->links.RemoveFinishedFoodHook = [this](const game::Delegate<int>& h) { hook -= h; };
    p->links.ShowExtraChoice = [this](int goal) { extraChoices.push_back(goal); };
    p->links.ShowLevelFailDialog = [this](bool finished) { failDialogs.push_back(finished); };
    // Comes after the id, layers and links are set: the id names the machine and the plate joins
    // the board's queue during this call.
    p->OnInit();
    return p;
  }
  // The hall's flights with one flying muffin per food id.
  game::FinishAnimCtrl* MakeFlights() {
    // Builds five templates so that the list index matches the food ids 0 to 4. The list gets raw
    // pointers; the fixture keeps ownership.
    for (int i = 0; i < 5; ++i) foods_.push_back(MakeTemplate("Food" + std::to_string(i)));
    auto* pool = eng::CreateElement("AnimPool")->AddComponent<game::AnimPool>();
    auto* anim = eng::CreateElement("Anim", true)->AddComponent<game::FinishAnimCtrl>();
    anim->AnimPool = pool;
    anim->RubbishPos = {eng::CreateElement("Bin", true)};
    for (auto& f : foods_) anim->AnimFoodObjs1.emplace_back(f.get());
    w->Step();  // picks the hall's list when it starts
    return anim;
  }

  // Casts to the concrete machine because the state name is not read through the interface; an
  // absent machine gives an empty name.
  static std::string State(const MuffinStateControl& p) {
    auto* fsm = dynamic_cast<Dunmar::Fsm::Fsm<MuffinStateControl>*>(p._fsm.get());
    return fsm ? fsm->CurrentStateName() : "";
  }
  static bool In(const MuffinStateControl& p, const std::string& state) { return State(p).ends_with(state); }
  // Checks the layer's own switch and ignores its parents.
  static bool Shown(const eng::Ref<Image>& img) { return img && img->element().activeSelf(); }
  void Advance(double seconds) { w->Step(static_cast<int>(seconds * 60.0 + 0.5)); }
  static void Tap(MuffinStateControl& p) {
    eng::ui::PointerEvent e;
    e.clickCount = 1;
    p.buttonSelf->OnPointerClick(e);
  }
  // Held past a second, then released with the click the release sends.
  void LongPressAndRelease(MuffinStateControl& p) {
    // The hold lasts 63 frames, and the throw happens before the release. The closing tap then
    // lands on a plate that has just been emptied.
    eng::ui::PointerEvent e;
    p.buttonSelf->OnPointerDown(e);
    Advance(1.05);
    p.buttonSelf->OnPointerUp(e);
    Tap(p);
  }
  // Sell prices of restaurant 1 at one upgrade level, indexed by item slot.
  std::vector<int> PriceRow(int level) { return dc->GetCutItemLvSellPrice(1, level); }

  std::unique_ptr<test::TestWorld> w = std::make_unique<test::TestWorld>();
  std::unique_ptr<test::BootedPlayer> player;
  // Owns the templates that MakeFlights hands out as plain pointers, so it has to outlive the
  // world; TearDown sees to that.
  std::vector<std::unique_ptr<eng::Template>> foods_;
  game::DataController* dc = nullptr;
  GlobalData* gd = nullptr;
  game::GlobalSaveData* saveData = nullptr;
  HallOneBoard* board = nullptr;
  int sideGoal = 0;
  std::vector<Search> searches;
  std::vector<int> guidances, extraChoices;
  std::vector<bool> failDialogs;
  Vec3 guidancePos{0};
  std::function<void()> guidanceFinish;
  game::Delegate<int> hook;
};

TEST_F(MuffinPlateTest, EachStateJoinsItsBoardQueueAtOnceAndToppingsStack) {
  MuffinStateControl& p = *MakePlate();
  using Q = HallOneBoard::IdList;
  // Whole lists are compared, so a duplicate entry fails just as a missing one does.
  const Q me{kPlateId}, none{};
  EXPECT_TRUE(In(p, "MuffinEmptyState"));
  EXPECT_EQ(p.cutStateId, -1);
  EXPECT_EQ(board->seqPlate, me);  // direct call: no frame to wait for

  p.FireEvent(FsmEventID::PlateToEmptyState);  // not subscribed while empty
  p.FireEvent(FsmEventID::SwitchToPlate);
  EXPECT_EQ(board->seqPlate, none);
  // A plain muffin can take maple or mayonnaise, so one queue serves both. Choosing maple moves
  // the plate to the cheese queue, choosing mayonnaise to the strawberry queue.
  EXPECT_EQ(board->seqIndexForMapleAndMayo, me);
  EXPECT_EQ(p.cutStateId, 0);
  EXPECT_TRUE(Shown(p.originalImg));

  p.FireEvent(FsmEventID::GOTOMapleAndCheeseState);  // cheese needs maple first
  EXPECT_TRUE(In(p, "MuffinOriginalState"));
  p.FireEvent(FsmEventID::PlateMuffinTransformWithMaple);
  EXPECT_EQ(board->seqIndexForMapleAndMayo, none);
  EXPECT_EQ(board->seqIndexForCheese, me);
  p.FireEvent(FsmEventID::GOTOMayonnaiseAndStrawberryState);  // jam belongs to mayonnaise
  p.FireEvent(FsmEventID::GOTOMapleAndCheeseState);
  EXPECT_TRUE(In(p, "MuffinWithMapleAndCheeseState"));
  EXPECT_EQ(board->seqIndexForCheese, none);
  // The dish number doubles as the food id: -1 empty, 0 plain, 1 maple, 2 mayonnaise, 3 maple with
  // cheese, 4 mayonnaise with strawberry.
  EXPECT_EQ(p.cutStateId, 3);
  // Toppings add layers on top of the earlier ones; the layers of the other branch stay off.
  EXPECT_TRUE(Shown(p.originalImg) && Shown(p.mappleImg) && Shown(p.cheeseImg));
  EXPECT_FALSE(Shown(p.mayonnaiseImg) || Shown(p.strawberryJamImg));

  p.FireEvent(FsmEventID::PlateToEmptyState);
  EXPECT_TRUE(In(p, "MuffinEmptyState"));
  EXPECT_EQ(p.cutStateId, -1);
  EXPECT_EQ(board->seqPlate, me);
  for (auto* layer : {&p.originalImg, &p.mayonnaiseImg, &p.mappleImg, &p.strawberryJamImg, &p.cheeseImg})
    EXPECT_FALSE(Shown(*layer));

  p.FireEvent(FsmEventID::SwitchToPlate);
  p.FireEvent(FsmEventID::PlateMuffinTransformWithMayonnaise);
  EXPECT_EQ(board->seqIndexForStrawberry, me);
  p.FireEvent(FsmEventID::GOTOMayonnaiseAndStrawberryState);
  EXPECT_EQ(board->seqIndexForStrawberry, none);
  EXPECT_EQ(p.cutStateId, 4);
  EXPECT_TRUE(Shown(p.mayonnaiseImg) && Shown(p.strawberryJamImg));
}

TEST_F(MuffinPlateTest, PriceSumsTheRecipesSlotsEachAtItsOwnItemLevel) {
  // Maple (slot 5) upgraded: only the dishes with maple change.
  std::vector<int> levels = gd->GetCutHallItemLevelArr(1);
  // Slot 8, the cheese, is the highest one used below.
  ASSERT_GT(levels.size(), 8u);
  // Starts from level 1 throughout, so the maple slot is the sole difference.
  std::fill(levels.begin(), levels.end(), 1);
  levels[5] = 2;
  gd->ChangeCutHallItemLevel(1, levels);
  MuffinStateControl& p = *MakePlate();
  const std::vector<int> l1 = PriceRow(1), l2 = PriceRow(2);
  // If both levels cost the same, the test could not tell which level was read.
  ASSERT_NE(l1[5], l2[5]);

  struct Case {
    std::vector<FsmEventID> toppings;
    int foodId, price;
  };
  // Slots are 0 for the muffin, 5 maple, 6 mayonnaise, 7 strawberry and 8 cheese. Food 3 adds slot
  // 0 at level 1, slot 5 at level 2 and slot 8 at level 1; food 4 uses no maple and stays wholly
  // at level 1.
  const Case cases[] = {
      {{}, 0, l1[0]},
      {{FsmEventID::PlateMuffinTransformWithMaple}, 1, l1[0] + l2[5]},
      {{FsmEventID::PlateMuffinTransformWithMayonnaise}, 2, l1[0] + l1[6]},
      {{FsmEventID::PlateMuffinTransformWithMaple, FsmEventID::GOTOMapleAndCheeseState},
       3,
       l1[0] + l2[5] + l1[8]},
      {{FsmEventID::PlateMuffinTransformWithMayonnaise, FsmEventID::GOTOMayonnaiseAndStrawberryState},
       4,
       l1[0] + l1[6] + l1[7]},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.foodId);
    p.FireEvent(FsmEventID::SwitchToPlate);
    for (FsmEventID e : k.toppings) p.FireEvent(e);
    EXPECT_EQ(p.cutStateId, k.foodId);
    EXPECT_EQ(p.cutStateTotalPrice, k.price);
    Tap(p);
    ASSERT_FALSE(searches.empty());
    EXPECT_EQ(searches.back().foodId, k.foodId);
    EXPECT_EQ(searches.back().price, k.price);
    EXPECT_EQ(searches.back().fsmId, kPlateId);
    EXPECT_FLOAT_EQ(searches.back().pos.x, kPlatePos.x);
    // Returns the plate to empty, the state from which the next case begins.
    p.FireEvent(FsmEventID::PlateToEmptyState);
  }

  test::LogCapture log;
  // There is no dish 9: the price falls back to 0 and one error is logged.
  EXPECT_EQ(p.CalcStateSellValue(9), 0);
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 1);
}

TEST_F(MuffinPlateTest, ALongPressThrowsTheFoodAndTheReleaseTapServesNothing) {
  game::FinishAnimCtrl* anim = MakeFlights();
  MuffinStateControl& p = *MakePlate();
  p.links.finishAnimCtrl = anim;
  Tap(p);  // an empty plate offers nothing
  EXPECT_TRUE(searches.empty());

  p.FireEvent(FsmEventID::SwitchToPlate);
  p.FireEvent(FsmEventID::PlateMuffinTransformWithMaple);
  LongPressAndRelease(p);
  EXPECT_TRUE(In(p, "MuffinEmptyState"));
  // The flag stays set after the release; it is what makes the plate ignore the click that ends a
  // long press.
  EXPECT_TRUE(p.IsTriggerLongPress);
  EXPECT_TRUE(searches.empty());
  EXPECT_EQ(board->seqPlate, HallOneBoard::IdList{kPlateId});
  EXPECT_TRUE(extraChoices.empty() && guidances.empty());  // no side goal

  LongPressAndRelease(p);  // a long press on the empty plate does nothing
  EXPECT_TRUE(p.IsTriggerLongPress);

  // A muffin arriving in the frame of the throw clears the flag: it is servable.
  p.FireEvent(FsmEventID::SwitchToPlate);
  EXPECT_FALSE(p.IsTriggerLongPress);
  // Throw and refill follow with no frame between them, so the flag must be cleared by the refill
  // itself.
  p.OnLongPressAction();
  p.FireEvent(FsmEventID::SwitchToPlate);
  EXPECT_FALSE(p.IsTriggerLongPress);
  // Half a second for a delayed change to show: nothing may set the flag again once the new muffin
  // is there, or its first tap would be lost.
  Advance(0.5);
  EXPECT_FALSE(p.IsTriggerLongPress);
  Tap(p);
  ASSERT_EQ(searches.size(), 1u);
  EXPECT_EQ(searches[0].foodId, 0);
}

TEST_F(MuffinPlateTest, RubbishSideGoalFirstThrowRunsTheTipThenEveryLaterOneOffersAnExtraChance) {
  MuffinStateControl& p = *MakePlate();
  sideGoal = MuffinStateControl::kSideGoalRubbish;
  p.FireEvent(FsmEventID::SwitchToPlate);
  // No flight controller is linked here, and the throw still empties the plate.
  p.OnLongPressAction();
  EXPECT_EQ(guidances, std::vector<int>{MuffinStateControl::kGuidanceSecRubbish});
  EXPECT_TRUE(extraChoices.empty());
  EXPECT_TRUE(In(p, "MuffinEmptyState"));
  EXPECT_FALSE(saveData->Guidance_SideGoal_Rubbish());  // the tip's finish sets it
  ASSERT_TRUE(guidanceFinish);
  // Ending the tip opens the fail dialog with false and saves the tip as shown. From then on a
  // throw goes straight to the extra choice.
  guidanceFinish();
  EXPECT_EQ(failDialogs, std::vector<bool>{false});
  EXPECT_TRUE(saveData->Guidance_SideGoal_Rubbish());

  for (int i = 0; i < 2; ++i) {
    p.FireEvent(FsmEventID::SwitchToPlate);
    p.OnLongPressAction();
  }
  EXPECT_EQ(guidances.size(), 1u);
  // The value is the side goal's number: two throws after the tip give 2 twice.
  EXPECT_EQ(extraChoices, (std::vector<int>{2, 2}));
  p.OnLongPressAction();  // nothing on the plate: not a throw
  EXPECT_EQ(extraChoices.size(), 2u);

  sideGoal = 3;  // another side goal: throws cost nothing
  p.FireEvent(FsmEventID::SwitchToPlate);
  p.OnLongPressAction();
  EXPECT_EQ(extraChoices.size(), 2u);
  EXPECT_TRUE(In(p, "MuffinEmptyState"));
}

TEST_F(MuffinPlateTest, FinishedFoodTipOnlyAfterTheBurntFoodTipAndItsHookEmptiesEveryFullPlate) {
  struct Case {
    bool blackDone, finishDone, starts;
  };
  // The tip needs the burnt-food tip done and itself not yet shown, so the middle case alone
  // starts it.
  for (const Case& k : {Case{false, false, false}, Case{true, false, true}, Case{true, true, false}}) {
    saveData->SetGuidance_BlackFood(k.blackDone);
    saveData->SetGuidance_FinishFood(k.finishDone);
    guidances.clear();
    MuffinStateControl& p = *MakePlate(7);
    p.FireEvent(FsmEventID::SwitchToPlate);
    EXPECT_EQ(guidances, k.starts ? std::vector<int>{1} : std::vector<int>{}) << k.blackDone << k.finishDone;
    if (k.starts) {
      EXPECT_FLOAT_EQ(guidancePos.x, kPlatePos.x);
    }
    // Frees id 7 for the next round and takes the plate's handler off the hook, as checked after
    // the loop.
    eng::DestroyImmediate(&p.element());
  }
  EXPECT_FALSE(hook) << "a destroyed plate must leave the hook";

  // Puts the burnt-food tip back to not shown, which keeps the finished-food tip from starting
  // while the hook is tested.
  saveData->SetGuidance_BlackFood(false);
  game::FinishAnimCtrl* anim = MakeFlights();
  MuffinStateControl& full = *MakePlate(1);
  MuffinStateControl& empty = *MakePlate(2);
  full.links.finishAnimCtrl = empty.links.finishAnimCtrl = anim;
  full.FireEvent(FsmEventID::SwitchToPlate);
  full.FireEvent(FsmEventID::PlateMuffinTransformWithMayonnaise);
  // One call reaches both plates. The full one throws its food; the empty one must do nothing, so
  // one flight is spawned.
  hook(0);
  EXPECT_TRUE(In(full, "MuffinEmptyState"));
  EXPECT_TRUE(In(empty, "MuffinEmptyState"));
  EXPECT_EQ(anim->AnimPool->spawnedCount(), 1u) << "an empty plate throws no phantom muffin";
  // Plate 1 left the queue when it was filled and rejoins at the end, behind plate 2.
  EXPECT_EQ(board->seqPlate, (HallOneBoard::IdList{2, 1}));
}

TEST_F(MuffinPlateTest, MayonnaiseMuffinFliesToTheGivenPositionThenThePlateEmpties) {
  MuffinStateControl& p = *MakePlate();
  p.FireEvent(FsmEventID::SwitchToPlate);
  p.FireEvent(FsmEventID::FlyToOrderPanel, Vec3(0));  // only the mayonnaise muffin flies
  p.FireEvent(FsmEventID::PlateMuffinTransformWithMayonnaise);
  {
    test::LogCapture log;
    // The payload must be a position. A number is refused with one error, and the plate stays as
    // it was, ready for the real flight below.
    p.FireEvent(FsmEventID::FlyToOrderPanel, 5);  // no position
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 1);
  }
  const Vec3 target{400, 300, 0};
  p.FireEvent(FsmEventID::FlyToOrderPanel, target);
  w->Step();
  Advance(MuffinStateControl::kFlyTime);
  const Vec3 at = p.content->transform().position();
  EXPECT_NEAR(at.x, target.x, 0.5f);
  EXPECT_NEAR(at.y, target.y, 0.5f);
  EXPECT_NEAR(p.content->transform().localScale().x, 0.5f, 0.01f);
  // The food has arrived at half size, but the plate is not released yet; that comes after a
  // further delay.
  EXPECT_TRUE(In(p, "MuffinWithMayonnaiseState"));
  Advance(MuffinStateControl::kFlyToEmptyDelay + 0.05);
  EXPECT_TRUE(In(p, "MuffinEmptyState"));
  // Emptying puts the food object back on the plate, or the next muffin would appear at the order.
  EXPECT_NEAR(p.content->transform().localPosition().x, 0.f, 0.001f);

  // Emptied during the flight: the late landing leaves the next muffin alone.
  p.FireEvent(FsmEventID::SwitchToPlate);
  p.FireEvent(FsmEventID::PlateMuffinTransformWithMayonnaise);
  p.FireEvent(FsmEventID::FlyToOrderPanel, target);
  Advance(0.2);
  p.FireEvent(FsmEventID::PlateToEmptyState);
  // Refilled straight away, so a movement or timer left over from the cancelled flight would shift
  // this muffin or empty its plate.
  p.FireEvent(FsmEventID::SwitchToPlate);
  Advance(1);
  EXPECT_TRUE(In(p, "MuffinOriginalState"));
  EXPECT_NEAR(p.content->transform().localPosition().x, 0.f, 0.001f);
}

TEST_F(MuffinPlateTest, InitTwiceAndDestroyLeaveNoMachineListenerOrQueueEntryBehind) {
  MuffinStateControl& p = *MakePlate();
  // Fills the plate first, so the restart has a queue entry to withdraw from the maple and
  // mayonnaise queue.
  p.FireEvent(FsmEventID::SwitchToPlate);
  p.OnInit();  // shown again: starts over
  EXPECT_TRUE(In(p, "MuffinEmptyState"));
  EXPECT_EQ(board->seqPlate, HallOneBoard::IdList{kPlateId});
  EXPECT_TRUE(board->seqIndexForMapleAndMayo.empty());
  // Exactly one handler for each gesture after two initialisations; a second one would make a
  // single tap offer the dish twice.
  EXPECT_EQ(p.buttonSelf->onClick.listenerCount(), 1u);
  EXPECT_EQ(p.buttonSelf->OnLongPress().listenerCount(), 1u);

  eng::DestroyImmediate(&p.element());
  EXPECT_FALSE(game::GameControl::FsmManager()->HasFsm<MuffinStateControl>(std::to_string(kPlateId)));
  // Destroying the plate withdraws it from the board at once, without a frame in between.
  EXPECT_TRUE(board->seqPlate.empty());
  EXPECT_FALSE(hook);
  MuffinStateControl& again = *MakePlate();  // the same id builds a fresh machine
  EXPECT_TRUE(In(again, "MuffinEmptyState"));
}

}  // namespace
