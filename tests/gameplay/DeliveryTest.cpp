// The delivery rule: which order slot and entry a tapped item goes to (least patient, only waiting for
// it, first wanting it), the bookkeeping of a delivered dish, and taps while earlier dishes still fly.
#include <gtest/gtest.h>

#include <algorithm>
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
#include "engine/Transform.h"
#include "engine/World.h"
#include "gameplay/GameControl.h"
#include "gameplay/anim/AnimPool.h"
#include "gameplay/anim/FinishAnimCtrl.h"
#include "gameplay/orders/OrderBasePool.h"
#include "gameplay/orders/OrderShowState.h"
#include "gameplay/orders/OrderStateControl.h"
#include "gameplay/orders/OrdersGenerator.h"
#include "support/LevelSupport.h"
#include "support/TestSupport.h"

namespace delivery_test {
namespace {

using game::Order;
using game::OrderStateControl;
using Calls = std::vector<std::string>;

// Builds the smallest template these tests need: one root element at the origin, with no children
// or components. The caller owns the result and must keep it alive while raw pointers to it are
// stored, as icon_ is for AllResFood.
std::unique_ptr<eng::Template> Plain(const std::string& name) {
  return std::make_unique<eng::Template>(nlohmann::json{
      {"format", 1}, {"root", {{"name", name}, {"transform", {{"localPosition", {0, 0, 0}}}}}}});
}

class DeliveryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Resources::SetRoot(eng::Paths::ResourcesDir());
    // The fixed clock keeps whatever is read through TimeUtil the same on every run; TearDown
    // takes it off again with nullptr.
    game::TimeUtil::SetClock([] { return int64_t{1'900'000'000}; });
    player_ = std::make_unique<test::BootedPlayer>(*world_, 0, 1);
    ASSERT_TRUE(player_->booted());
    dc_ = player_->dc;
    gd_ = player_->gd;
    achievements_ = eng::CreateElement("ModAchievement")->AddComponent<game::ModAchievement>();
    achievements_->Load();
    eng::CreateElement("ModDailyTask")->AddComponent<game::ModDailyTask>()->Load();

    icon_ = Plain("Icon");
    // Dish ids 0 to 9 share one icon, so the orders in these tests must stay within that range.
    // The table gets a raw pointer; icon_ remains the owner.
    for (int dish = 0; dish < 10; ++dish) gd_->AllResFood[1][dish] = icon_.get();
    root_ = eng::CreateElement("OrdersGenerator");
    og_ = root_->AddComponent<game::OrdersGenerator>();
    // The links write short strings into calls_, so a test can compare both what was called and in
    // which order.
    og_->links.SetMainGoalCoinType = [this](int v) { calls_.push_back("coin:" + std::to_string(v)); };
    og_->links.SetMainGoalDishType = [this](int v) { calls_.push_back("dish:" + std::to_string(v)); };
    og_->links.FillBatterCircle = [this] { calls_.push_back("combo"); };
    og_->links.PlaySfx = [this](const std::string& path) { calls_.push_back(path); };
    og_->links.CallSomeOneLeave = [this](int id) { calls_.push_back("leave:" + std::to_string(id)); };
    for (int id = 1; id <= 3; ++id) {
      eng::Element* e = eng::CreateElement("Slot" + std::to_string(id), false, root_);
      e->transform().set_position({100.f * id, 0, 0});
      auto* s = e->AddComponent<OrderStateControl>();
      // Ids run from 1 while slots_ is indexed from 0, so slots_[0] is the slot with id 1. That
      // leaves 0 free to mean "no slot" in the cases below.
      s->fsmId_ = id;
      s->OrderBasePool = eng::CreateElement("Icons", false, e)->AddComponent<game::OrderBasePool>();
      slots_.push_back(s);
    }
    // A station id reaches taken_ only when Messenger::Update hands the message on, not during the
    // delivery call.
    game::Messenger::AddListener(game::MessageId::FindFoodSucceed,
                                 game::Callback<int>([this](int id) { taken_.push_back(id); }));
    dc_->LevelOutSidesMap.find(10101)->openPatience = 0;  // patience stands still unless a test moves it
    game::GlobalData::CurrentLevel = 10101;
  }
  void TearDown() override {
    // The world goes first, while player_ and icon_ still exist. Left to the destructor, members
    // would go in reverse order of declaration, and both would be gone before the world whose
    // elements use them.
    world_.reset();
    player_.reset();
    game::TimeUtil::SetClock(nullptr);
  }

  struct SlotSetup {
    Order order;  // none: the slot stays closed
    float patience = 50;
    bool running = true;  // the customer's patience takes part (with patience on)
  };
  // A fresh level whose slots show these orders.
  void Setup(bool patienceOn, const std::vector<SlotSetup>& setups) {
    gd_->isOpenPatience = patienceOn;
    og_->OnInit();
    for (size_t i = 0; i < setups.size(); ++i) {
      if (setups[i].order.empty()) continue;
      // Position i in setups is slot id i + 1, so {{{5, 5}}, {}, {{6}}} opens slots 1 and 3 and
      // skips slot 2.
      og_->ShowOrderContent(static_cast<int>(i + 1), std::make_shared<const Order>(setups[i].order));
      slots_[i]->SetPatienceValue(setups[i].patience);
      if (!setups[i].running) slots_[i]->IsRunningPatience_ = false;
    }
    // Drops anything the links recorded during the setup, so calls_ holds only what the delivery
    // itself causes.
    calls_.clear();
  }
  // Every (slot, entry) whose dish is still on its way or wanted.
  std::vector<std::pair<int, int>> Open() const {
    // OrderObj2ComId keeps an entry until its dish has landed. While no finishAnimCtrl is set, a
    // served entry is already gone when the search returns, so the lists can be compared straight
    // after the tap.
    std::vector<std::pair<int, int>> out;
    for (const OrderStateControl* s : slots_)
      for (const auto& [key, dish] : s->OrderObj2ComId) out.emplace_back(s->fsmId(), key);
    return out;
  }

  std::unique_ptr<test::TestWorld> world_ = std::make_unique<test::TestWorld>();
  std::unique_ptr<test::BootedPlayer> player_;
  std::unique_ptr<eng::Template> icon_;
  game::DataController* dc_ = nullptr;
  game::GlobalData* gd_ = nullptr;
  game::ModAchievement* achievements_ = nullptr;
  eng::Element* root_ = nullptr;
  game::OrdersGenerator* og_ = nullptr;
  std::vector<OrderStateControl*> slots_;
  Calls calls_;
  std::vector<int> taken_;
};

// In the second case slot 3 has the least patience, 5, but wants only dish 7, so the first pass
// yields nothing, although slot 1 wants dish 3 and is less patient than slot 2. The second pass
// then takes slot 2, which waits for dish 3 alone. With patience off and orders {4, 3} and {3, 3},
// no order is down to a single dish, so the third pass takes the first slot that wants it.
TEST_F(DeliveryTest, TheThreePassesPickTheOrder) {
  struct Case {
    const char* what;
    bool patienceOn;
    std::vector<SlotSetup> slots;
    int dish;
    bool juice;
    // The key is the dish's position in its order: dish 3 in {4, 3} has key 1.
    int slot, key;  // slot 0: nobody takes it
  } cases[] = {
      {"least patient of two", true, {{{3}, 25}, {{3}, 10}}, 3, false, 2, 0},
      {"only-waiting order beats an earlier one", true, {{{4, 3}, 20}, {{3}, 30}, {{7}, 5}}, 3, false, 2, 0},
      {"equal patience: the first slot only", true, {{{5, 3}, 20}, {{3}, 20}}, 3, false, 1, 1},
      {"patience off: pass 2", false, {{{3, 4}, 10}, {{3}, 25}}, 3, false, 2, 0},
      {"patience off: pass 3", false, {{{4, 3}}, {{3, 3}}}, 3, false, 1, 1},
      {"patience on, nobody waiting", true, {{{3}, 10, false}, {{3}, 20, false}}, 3, false, 0, 0},
      {"nobody wants it", true, {{{4}, 10}, {{4, 5}}}, 3, false, 0, 0},
      {"all slots closed", false, {}, 3, false, 0, 0},
      // Items without a machine need a waiting customer in pass 2, so the drink goes on to pass 3.
      {"drink skips a customer not waiting", true, {{{4, 3}, 30}, {{3}, 40, false}, {{9}, 5}}, 3, true, 1, 1},
      {"dish takes that customer", true, {{{4, 3}, 30}, {{3}, 40, false}, {{9}, 5}}, 3, false, 2, 0},
      {"drink with patience off", false, {{{4, 3}}, {{3}}}, 3, true, 1, 1},
      {"drink to the least patient", true, {{{3}, 30}, {{3}, 20}}, 3, true, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Setup(c.patienceOn, c.slots);
    std::vector<std::pair<int, int>> before = Open();
    int found = 0;
    const bool took = c.juice ? og_->SearchCutJuice(c.dish, {}, 10, [&] { ++found; })
                              : og_->SearchCutDishesIndex(c.dish, {}, 7, 10);
    EXPECT_EQ(took, c.slot != 0);
    // The callback must run exactly once for a drink that is taken and not at all for a refused
    // one. A dish has no callback, so its count stays 0.
    EXPECT_EQ(found, c.juice && took ? 1 : 0);
    std::vector<std::pair<int, int>> after = Open();
    if (c.slot == 0) {
      // A refused item must leave no trace: the same entries stay open and no link is called, so
      // nothing is paid.
      EXPECT_EQ(after, before) << "nothing changes";
      EXPECT_TRUE(calls_.empty());
      continue;
    }
    // Taking the expected pair out of the earlier list and comparing whole lists also catches a
    // second entry served by the same tap.
    std::erase(before, std::make_pair(c.slot, c.key));
    EXPECT_EQ(after, before) << "only that entry was served";
  }
}

TEST_F(DeliveryTest, ADeliveredDishPaysCountsAndTellsItsStationOnTheNextPass) {
  for (bool patienceOn : {true, false}) {  // pass 1 and pass 2 tell the station at different steps
    SCOPED_TRACE(patienceOn);
    taken_.clear();
    Setup(patienceOn, {{{3, 4}}});
    ASSERT_TRUE(og_->SearchCutDishesIndex(patienceOn ? 3 : 4, {}, 7, 40));
    // The price passed in comes back as coin:40 and the single dish as dish:1. The whole sequence
    // is compared, so changing the order of the steps fails the test.
    EXPECT_EQ(calls_, (Calls{"coin:40", "dish:1", "combo", "Audio/FoodClick"}));
    EXPECT_TRUE(taken_.empty());
    game::Messenger::Update();
    EXPECT_EQ(taken_, (std::vector<int>{7}));
  }

  // An item without a machine is taken away by its own action; no station hears of it.
  taken_.clear();
  Setup(false, {{{3, 4}}});
  Calls order;
  ASSERT_TRUE(og_->SearchCutJuice(4, {}, 25, [&] {
    // Copies what had been recorded when the callback ran; an empty copy proves that no payment
    // came before it.
    order = calls_;
    calls_.push_back("findIt");
  }));
  EXPECT_TRUE(order.empty()) << "removed before it is paid";
  EXPECT_EQ(calls_, (Calls{"findIt", "coin:25", "dish:1", "combo", "Audio/FoodClick"}));
  // No order wants dish 9, so the callback is not needed and may be null.
  EXPECT_FALSE(og_->SearchCutJuice(9, {}, 25, nullptr));
  game::Messenger::Update();
  EXPECT_TRUE(taken_.empty());
}

TEST_F(DeliveryTest, TapsWhileDishesFlySeeTheOrderWithoutThem) {
  // The real flights: 0.3 s to the order, then 0.5 s until the dish lands.
  auto food = Plain("Food");
  eng::Element* animEl = eng::CreateElement("FinishAnimCtrl");
  auto* anim = animEl->AddComponent<game::FinishAnimCtrl>();
  anim->AnimPool = eng::CreateElement("AnimPool")->AddComponent<game::AnimPool>();
  anim->AnimFoodObjs1.assign(10, eng::Ref<eng::Template>(food.get()));
  // The hall and the food list must be set before the Step below, because the controller picks its
  // list when it starts.
  game::GlobalData::CurrentHall = 1;
  world_->Step();
  og_->finishAnimCtrl = anim;

  Setup(false, {{{5, 5}}, {}, {{6}}});
  OrderStateControl& s = *slots_[0];
  EXPECT_TRUE(og_->SearchCutDishesIndex(5, {}, 7, 10));
  world_->Step(12);  // 0.2 s
  EXPECT_TRUE(og_->SearchCutDishesIndex(5, {}, 7, 10)) << "entry 1, the only one still wanted";
  EXPECT_FALSE(og_->SearchCutDishesIndex(5, {}, 7, 10)) << "both entries are on their way";
  // The two collections part while a dish flies: CutOrderFoodIndexDict holds what can still be
  // served, OrderObj2ComId also what is on its way.
  EXPECT_TRUE(s.CutOrderFoodIndexDict().empty());
  EXPECT_EQ(s.OrderObj2ComId.size(), 2u);

  // 12 + 39 = 51 frames at 60 per second. The first dish is due at 0.3 + 0.5 = 0.8 s, the second,
  // tapped at 0.2 s, at 1.0 s.
  world_->Step(39);  // 0.85 s: the first dish has landed, the second is still in the air
  EXPECT_EQ(s.OrderObj2ComId.size(), 1u);
  EXPECT_EQ(s.CutOrderObjDict.count(0), 0u);
  EXPECT_NE(dynamic_cast<game::OrderShowState*>(s.fsm()->CurrentState()), nullptr)
      << "the order closes when its last dish lands";
  EXPECT_EQ(std::count(calls_.begin(), calls_.end(), "leave:1"), 0);
  world_->Step(12);  // 1.05 s
  EXPECT_EQ(dynamic_cast<game::OrderShowState*>(s.fsm()->CurrentState()), nullptr);
  EXPECT_EQ(std::count(calls_.begin(), calls_.end(), "leave:1"), 1);
  EXPECT_EQ(achievements_->GetInfo(game::AchievementType::GiveDishes)->Progress, 2);
}

}  // namespace
}  // namespace delivery_test
