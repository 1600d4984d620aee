// The order slots of a level on the game's real state-machine manager: opening with an order, patience
// and what a landed dish gives back, patience running out with and without the patience side goal,
// good mood, the win check at the end of a wave, and the machine's lifetime.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/messaging/Callback.h"
#include "core/messaging/MessageId.h"
#include "core/messaging/Messenger.h"
#include "core/util/TimeUtil.h"
#include "data/DataController.h"
#include "data/meta/ModAchievement.h"
#include "data/meta/ModDailyTask.h"
#include "data/player/GlobalData.h"
#include "data/player/GlobalSaveData.h"
#include "engine/Element.h"
#include "engine/Paths.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/SaveData.h"
#include "engine/Template.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "gameplay/GameControl.h"
#include "gameplay/orders/OrderBasePool.h"
#include "gameplay/orders/OrderHideState.h"
#include "gameplay/orders/OrderShowState.h"
#include "gameplay/orders/OrderStateControl.h"
#include "gameplay/orders/OrdersGenerator.h"
#include "support/LevelSupport.h"
#include "support/TestSupport.h"

namespace order_slot_test {
namespace {

using game::AchievementType;
using game::Order;
using game::OrderStateControl;
using Calls = std::vector<std::string>;

// A level scene with three slots below the order list; the neighbours write what they are asked.
class OrderSlotTest : public ::testing::Test {
 protected:
  // Builds the scene but starts no level: the slots get their machines from OnInit in StartLevel,
  // so a test can still change goals, links and the level row first. The clock is fixed before the
  // player boots.
  void SetUp() override {
    eng::Resources::SetRoot(eng::Paths::ResourcesDir());
    game::TimeUtil::SetClock([] { return int64_t{1'900'000'000}; });
    player_ = std::make_unique<test::BootedPlayer>(*world_, 0, 1);
    ASSERT_TRUE(player_->booted());
    dc_ = player_->dc;
    gd_ = player_->gd;
    achievements_ = eng::CreateElement("ModAchievement")->AddComponent<game::ModAchievement>();
    achievements_->Load();
    eng::CreateElement("ModDailyTask")->AddComponent<game::ModDailyTask>()->Load();

    icon_ = std::make_unique<eng::Template>(nlohmann::json{
        {"format", 1}, {"root", {{"name", "Icon"}, {"transform", {{"localPosition", {0, 0, 0}}}}}}});
    // AllResFood holds plain pointers to the one template that icon_ owns, so icon_ has to outlive
    // the scene. Dishes 0 to 7 get an icon here; a test that orders a higher dish has to widen
    // this loop.
    for (int dish = 0; dish < 8; ++dish) gd_->AllResFood[1][dish] = icon_.get();

    root_ = eng::CreateElement("OrdersGenerator");
    og_ = root_->AddComponent<game::OrdersGenerator>();
    // Makes a recorder that joins the text and the argument into one entry, so note("free:")
    // called with 2 writes "free:2". The shared list shows the order of calls across neighbours.
    auto note = [this](std::string what) {
      return [this, what](int v) { calls_.push_back(what + std::to_string(v)); };
    };
    og_->links.cutMainGoalType = [this] { return mainGoal_; };
    og_->links.SecondGoalType = [this] { return sideGoal_; };
    og_->links.SetMainGoalPraiseType = note("praise:");
    og_->links.GameWin = [this] { calls_.push_back("win"); };
    og_->links.UpdateDynRolesPosDictKeyList = note("free:");
    og_->links.CallSomeOneLeave = note("leave:");
    og_->links.ShowExtraChoiceDialog = note("extra:");
    og_->links.ShowLevelFailDialog = [this](bool b) { calls_.push_back("fail:" + std::to_string(b)); };
    // The finish action is kept instead of run, so a test can check the state while the tip is
    // still open and then finish it by hand.
    og_->links.StartSpecificGuidanceSec = [this](int type, game::OrdersGenerator::Action finish) {
      calls_.push_back("tip:" + std::to_string(type));
      tipFinish_ = std::move(finish);
    };
    // This tip finishes inside the call, unlike the one above, so its effects are already in place
    // when the order has opened.
    og_->links.DoGoodModeTu = [this](int type, const eng::Vec3&, game::OrdersGenerator::Action finish) {
      calls_.push_back("goodTip:" + std::to_string(type));
      finish();
    };
    for (int id = 1; id <= 3; ++id) {
      eng::Element* e = eng::CreateElement("Slot" + std::to_string(id), false, root_);
      auto* s = e->AddComponent<OrderStateControl>();
      s->fsmId_ = id;
      s->OrderBasePool = eng::CreateElement("Icons", false, e)->AddComponent<game::OrderBasePool>();
      s->patienceImg = eng::CreateElement("Bar", false, e)->AddComponent<eng::ui::Image>();
      s->goodMoodImg = eng::CreateElement("Good", false, e);
      slots_.push_back(s);
    }
    game::Messenger::AddListener(game::MessageId::OrderPanelEmpty,
                                 game::Callback<int>([this](int id) { panelEmpty_.push_back(id); }));
  }
  // The world goes first, while the player and the icon template that its elements may point to
  // still exist. The clock is global, so it is put back for the next test.
  void TearDown() override {
    world_.reset();
    player_.reset();
    game::TimeUtil::SetClock(nullptr);
  }

  // Level 10101 with the given order list and patience switch.
  void StartLevel(const char* orders, bool patience) {
    // The row is changed in memory and has to be in place before OnInit, which builds the list
    // from it. Level 10101 must exist in the tables.
    dc_->constantLevelMap.find(10101)->OrderIndex = orders;
    dc_->LevelOutSidesMap.find(10101)->openPatience = patience ? 1 : 0;
    gd_->isOpenPatience = patience;
    game::GlobalData::CurrentLevel = 10101;
    og_->OnInit();
  }
  // Gives the slot an order made by the test and leaves the list alone. With "1|2" the two listed
  // orders stay unserved, which is why customers sent through here leave without a "win".
  void Show(int id, Order o) { og_->ShowOrderContent(id, std::make_shared<const Order>(std::move(o))); }
  // Hands the next order of the list to slot `id`, as an arriving customer does.
  void Arrive(int id) { og_->ShowOrderContent(id, og_->GetOrderList()); }
  void Serve(int dish) { ASSERT_TRUE(og_->SearchCutDishesIndex(dish, {}, 7, 10)) << dish; }
  static bool Shown(const OrderStateControl* s) {
    return dynamic_cast<game::OrderShowState*>(s->fsm()->CurrentState()) != nullptr;
  }
  static game::OrderShowState* ShowState(const OrderStateControl* s) {
    return s->fsm()->GetState<game::OrderShowState>();
  }
  int Achieved(AchievementType t) const { return achievements_->GetInfo(t)->Progress; }
  game::GlobalSaveData& Flags() { return *gd_->saveData; }

  std::unique_ptr<test::TestWorld> world_ = std::make_unique<test::TestWorld>();
  std::unique_ptr<test::BootedPlayer> player_;
  std::unique_ptr<eng::Template> icon_;
  game::DataController* dc_ = nullptr;
  game::GlobalData* gd_ = nullptr;
  game::ModAchievement* achievements_ = nullptr;
  eng::Element* root_ = nullptr;
  game::OrdersGenerator* og_ = nullptr;
  std::vector<OrderStateControl*> slots_;
  int mainGoal_ = 0, sideGoal_ = 0;
  Calls calls_;
  std::vector<int> panelEmpty_;
  game::OrdersGenerator::Action tipFinish_;
};

TEST_F(OrderSlotTest, StartsClosedAndOpensWithItsOrder) {
  StartLevel("1|2", true);
  OrderStateControl& s = *slots_[1];
  ASSERT_NE(s.fsm(), nullptr);
  EXPECT_EQ(s.fsm()->Name(), "2");
  EXPECT_NE(dynamic_cast<game::OrderHideState*>(s.fsm()->CurrentState()), nullptr);
  EXPECT_TRUE(s.IsOpenPatience());
  EXPECT_FALSE(s.IsActiveInHall || s.IsRunningPatience());
  EXPECT_FLOAT_EQ(s.patienceValue(), 50.f);

  // Opening without an order would leave the slot unable to close: it stays shut.
  test::LogCapture log;
  // The payload is an int where the slot expects an order reference, so there is nothing to open
  // with.
  s.FireEvent(game::IOrderSlot::ChangeToOrderShowState, 42);
  EXPECT_FALSE(Shown(&s));
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 1);

  Show(2, {3, 5, 3});
  ASSERT_TRUE(Shown(&s));
  EXPECT_TRUE(s.IsActiveInHall && s.IsRunningPatience());
  // Wanted dishes are keyed by their place in the order, so the two 3s stay separate entries.
  EXPECT_EQ(s.CutOrderFoodIndexDict(), (game::IOrderSlot::DishEntries{{0, 3}, {1, 5}, {2, 3}}));
  EXPECT_EQ(s.OrderObj2ComId, s.CutOrderFoodIndexDict());
  EXPECT_EQ(s.CutOrderObjDict.size(), 3u);
  EXPECT_EQ(s.OrderBasePool->spawnedCount(), 3u);
  EXPECT_EQ(og_->cutActiveOrderCount, 1);
  EXPECT_EQ(og_->cutShowedOrderCount, 1);
  EXPECT_EQ(Achieved(AchievementType::ServingGuests), 1);
  EXPECT_FALSE(Shown(slots_[0]) || Shown(slots_[2]));

  // A second order for an open slot is not taken.
  Show(2, {7});
  EXPECT_EQ(s.OrderObj2ComId.size(), 3u);
}

TEST_F(OrderSlotTest, PatienceCountsDownAndEachLandedDishGivesFiveSecondsBackUpToFull) {
  StartLevel("1|2", true);
  Show(1, {3, 5, 6});
  OrderStateControl& s = *slots_[0];
  // A step is 1/60 s and patience falls by one per second, so 180 steps take 50 down to 47. The
  // tolerance below covers the rounding of many small subtractions.
  world_->Step(180);  // 3 s
  EXPECT_NEAR(s.patienceValue(), 47.f, 0.01f);
  EXPECT_NEAR(s.patienceImg->fillAmount, 47.f / 50.f, 0.001f);

  s.SetPatienceValue(47);
  Serve(3);  // without flights the dish lands at once
  EXPECT_FLOAT_EQ(s.patienceValue(), 50.f) << "capped, not 52";
  s.SetPatienceValue(30);
  Serve(5);
  EXPECT_FLOAT_EQ(s.patienceValue(), 35.f);
  EXPECT_EQ(Achieved(AchievementType::GiveDishes), 2);
  EXPECT_TRUE(Shown(&s));

  // Patience switched off (the tutorial's long presses) stands still.
  og_->StopAllOrdersPatience();
  // Two seconds, which would bring 35 down to 33 if patience were still running.
  world_->Step(120);
  EXPECT_FLOAT_EQ(s.patienceValue(), 35.f);
}

TEST_F(OrderSlotTest, ACompleteOrderClosesTheSlotAndSendsTheCustomerAway) {
  StartLevel("1|2", false);
  // The same dish twice: one Serve must take one entry, not both.
  Show(3, {4, 4});
  OrderStateControl& s = *slots_[2];
  Serve(4);
  EXPECT_TRUE(Shown(&s)) << "one of two dishes";
  EXPECT_EQ(s.CutOrderObjDict.size(), 1u);
  Serve(4);
  EXPECT_FALSE(Shown(&s));
  // The place is freed before the customer is told to leave. No "win" follows, since the list
  // still holds its two orders.
  EXPECT_EQ(calls_, (Calls{"free:3", "leave:3"}));
  EXPECT_EQ(s.OrderBasePool->spawnedCount(), 0u) << "icons back in the pool";
  EXPECT_TRUE(s.OrderObj2ComId.empty() && s.CutOrderObjDict.empty());
  EXPECT_EQ(og_->cutActiveOrderCount, 0);
  EXPECT_TRUE(panelEmpty_.empty()) << "queued for the next message pass";
  game::Messenger::Update();
  EXPECT_EQ(panelEmpty_, (std::vector<int>{3}));
}

// The cases share one running level and one slot, so a round also depends on the slot having
// closed properly in the round before. The tip or dialog has to come before the customer is sent
// away.
TEST_F(OrderSlotTest, PatienceRunningOutSendsTheCustomerAwayAndOpensWhatTheSideGoalAsks) {
  struct Case {
    int sideGoal;
    bool tipDone;
    Calls calls;  // up to the customer leaving
  } cases[] = {
      {0, false, {"free:1", "leave:1"}},
      {2, true, {"free:1", "leave:1"}},
      {1, false, {"tip:3", "free:1", "leave:1"}},
      {1, true, {"extra:1", "free:1", "leave:1"}},
  };
  StartLevel("1|2", true);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "side goal " << c.sideGoal << " tip done " << c.tipDone);
    calls_.clear();
    panelEmpty_.clear();
    tipFinish_ = nullptr;
    sideGoal_ = c.sideGoal;
    // The flag decides what side goal 1 opens: the tip while it is unset, the extra-choice dialog
    // once it is set.
    Flags().SetGuidance_SideGoal_Patience(c.tipDone);
    OrderStateControl& s = *slots_[0];
    Show(1, {3, 5});
    Serve(3);
    // Set after Serve, because a landed dish gives five seconds back. 0.01 is less than one step
    // of about 0.0167 s, so the next step runs it out.
    s.SetPatienceValue(0.01f);
    world_->Step();
    EXPECT_FALSE(Shown(&s));
    EXPECT_EQ(calls_, c.calls);
    EXPECT_TRUE(s.CutOrderFoodIndexDict().empty()) << "the dishes still wanted are lost";
    EXPECT_FLOAT_EQ(s.patienceValue(), 50.f);
    game::Messenger::Update();
    EXPECT_EQ(panelEmpty_, (std::vector<int>{1}));
    // The first time only the tip shows; the level is lost when it has been read.
    EXPECT_EQ(static_cast<bool>(tipFinish_), c.sideGoal == 1 && !c.tipDone);
    if (tipFinish_) {
      // Showing the tip does not mark it as done; its finish action does, and it opens the fail
      // dialog as well.
      EXPECT_FALSE(Flags().Guidance_SideGoal_Patience());
      tipFinish_();
      EXPECT_EQ(calls_.back(), "fail:0");
      EXPECT_TRUE(Flags().Guidance_SideGoal_Patience());
    }
  }
}

// With the link empty nobody could run the finish action later, so the failure has to go straight
// to the dialog, before the customer is sent away. The tip still counts as done.
TEST_F(OrderSlotTest, WithoutTheTutorialTheSideGoalFailureStillReachesTheDialog) {
  StartLevel("1|2", true);
  og_->links.StartSpecificGuidanceSec = nullptr;
  sideGoal_ = 1;
  Show(1, {3});
  slots_[0]->SetPatienceValue(0.01f);
  world_->Step();
  EXPECT_EQ(calls_, (Calls{"fail:0", "free:1", "leave:1"}));
  EXPECT_TRUE(Flags().Guidance_SideGoal_Patience());
}

TEST_F(OrderSlotTest, GoodMoodLastsWhileMoreThanHalfThePatienceIsLeft) {
  mainGoal_ = 2;
  StartLevel("1|2", true);
  // Changed after OnInit, so the orders and patience of level 10101 stay while the tip sees 11001.
  game::GlobalData::CurrentLevel = 11001;  // the good-mood tip's level
  OrderStateControl& s = *slots_[0];
  Show(1, {3, 5});
  EXPECT_TRUE(s.goodMoodImg->activeSelf());
  EXPECT_EQ(calls_, (Calls{"goodTip:5"}));
  EXPECT_TRUE(Flags().IsFinishGoodMood());

  // 25.25 and 0.25 are exact in binary, so one step of 0.25 s lands on 25 precisely. That pins the
  // limit: half of 50 no longer counts as good mood.
  s.SetPatienceValue(25.25f);
  world_->Step(1, 0.25);
  EXPECT_FLOAT_EQ(s.patienceValue(), 25.f);
  EXPECT_FALSE(s.goodMoodImg->activeSelf()) << "hidden at exactly half";
  EXPECT_FALSE(ShowState(&s)->isShowGoodAnim);
  Serve(3);  // +5 s: above half again
  // 25 + 5 - 0.25 = 29.75, above 25, so a mood that was hidden can come back.
  world_->Step(1, 0.25);
  EXPECT_TRUE(s.goodMoodImg->activeSelf() && ShowState(&s)->isShowGoodAnim);
  Serve(5);
  EXPECT_EQ(calls_, (Calls{"goodTip:5", "free:1", "leave:1", "praise:1"}));
  EXPECT_EQ(Achieved(AchievementType::Likes), 1);

  // The tip runs once per player; a customer served at half patience or lower gives no praise, nor
  // does one who ran out.
  calls_.clear();
  Show(1, {3});
  // After one step and the five seconds for the dish this is about 24.98, still below half, so the
  // result is the same whether the mood is judged before or after the dish lands.
  s.SetPatienceValue(20.f);
  world_->Step();
  Serve(3);
  Show(1, {3});
  s.SetPatienceValue(0.01f);
  world_->Step();
  EXPECT_EQ(calls_, (Calls{"free:1", "leave:1", "free:1", "leave:1"}));
  EXPECT_EQ(Achieved(AchievementType::Likes), 1);
}

TEST_F(OrderSlotTest, TheLevelEndsWhenTheLastShownOrderOfTheWaveCloses) {
  StartLevel("1|2", false);
  Arrive(1);  // [1]
  Arrive(2);  // [2]
  Serve(2);
  EXPECT_EQ(calls_, (Calls{"free:2", "leave:2"})) << "the list is empty but slot 1 still shows";
  calls_.clear();
  // Now both conditions hold: the list is empty and no order is shown. The win comes after the
  // customer has left.
  Serve(1);
  EXPECT_EQ(calls_, (Calls{"free:1", "leave:1", "win"}));
  EXPECT_EQ(og_->cutShowedOrderCount, 0);

  // Extra customers: the check runs again when the new wave's orders have all closed.
  calls_.clear();
  og_->AddExtraCustomer(2);
  Arrive(3);  // [1]
  Serve(1);
  EXPECT_EQ(calls_, (Calls{"free:3", "leave:3"}));
  Arrive(1);                           // [2]
  slots_[0]->SetPatienceValue(0.01f);  // an order lost to patience closes the wave as well
  // The level runs without patience, so it is switched on for this slot; otherwise the step would
  // change nothing.
  slots_[0]->SetIsOpenPatience(true);
  world_->Step();
  EXPECT_EQ(calls_, (Calls{"free:3", "leave:3", "free:1", "leave:1", "win"}));
}

// Without orders no slot ever closes to trigger the win check, so starting has to do it. Three
// slots are started in turn and the level must still end just once.
TEST_F(OrderSlotTest, ALevelWithoutOrdersEndsOnceAsSoonAsItsSlotsStart) {
  StartLevel("x", false);  // unreadable: no orders
  EXPECT_EQ(calls_, (Calls{"win"})) << "once, not once per slot";
}

TEST_F(OrderSlotTest, AnOrderWithoutDishesLeavesAtOnce) {
  StartLevel("1,,2|", false);  // [1, 2] and an empty order
  Arrive(1);
  // Slot 2 gets the empty order and closes without a dish being served. The list is empty by then,
  // but slot 1 is still open, so there is no "win" yet.
  Arrive(2);
  EXPECT_FALSE(Shown(slots_[1]));
  EXPECT_EQ(calls_, (Calls{"free:2", "leave:2"}));
  Serve(1);
  Serve(2);
  EXPECT_EQ(calls_.back(), "win");
}

TEST_F(OrderSlotTest, TheMachineLivesAsLongAsItsSlot) {
  StartLevel("1|2", false);
  Dunmar::Fsm::IFsmManager& manager = *game::GameControl::FsmManager();
  EXPECT_TRUE(manager.HasFsm<OrderStateControl>("1"));

  // A slot with a number already taken stays out of the level instead of breaking it.
  auto* twin = eng::CreateElement("Twin", false, root_)->AddComponent<OrderStateControl>();
  twin->fsmId_ = 1;
  {
    test::LogCapture log;
    // Number 1 belongs to the first slot's machine, so the twin gets none and is left with a null
    // pointer.
    twin->OnInit();
    EXPECT_EQ(twin->fsm(), nullptr);
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 1);
    // The payload is a proper order this time, so the warning comes from the missing machine.
    twin->FireEvent(game::IOrderSlot::ChangeToOrderShowState, std::make_shared<const Order>(Order{1}));
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 1);
  }

  // The slot is torn down while open, the state in which closing would normally free the place and
  // send the customer away.
  Show(1, {3});
  eng::Destroy(&slots_[0]->element());
  world_->Step();
  EXPECT_FALSE(manager.HasFsm<OrderStateControl>("1"));
  EXPECT_TRUE(calls_.empty()) << "a slot torn down sends nobody away";

  // A second start of the level builds the machines anew.
  slots_[1]->OnInit();
  // This slot still had its first machine when OnInit ran again; it must not trip over its own
  // number the way the twin did.
  EXPECT_TRUE(manager.HasFsm<OrderStateControl>("2"));
  EXPECT_NE(dynamic_cast<game::OrderHideState*>(slots_[1]->fsm()->CurrentState()), nullptr);
}

}  // namespace
}  // namespace order_slot_test
