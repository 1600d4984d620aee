// The level order list: fixed lists parsed from the level table, generated lists from per-dish counts
// (both rules), handing orders out, the order slots below the list, and extra customers.
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/util/TimeUtil.h"
#include "data/DataController.h"
#include "data/meta/DailyTaskInfo.h"
#include "data/meta/ModAchievement.h"
#include "data/meta/ModDailyTask.h"
#include "data/player/GlobalData.h"
#include "data/player/GlobalSaveData.h"
#include "engine/Element.h"
#include "engine/Paths.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/SaveData.h"
#include "engine/World.h"
#include "gameplay/orders/OrdersGenerator.h"
#include "support/TestSupport.h"

namespace orders_test {

using game::Order;
using game::OrderList;
using game::OrdersGenerator;
using Orders = std::vector<Order>;

// Unwraps the shared orders so lists compare by dish content instead of by pointer. A null order
// becomes {-999} and so shows up as a readable mismatch instead of a crash.
Orders Values(const OrderList& list) {
  Orders out;
  for (const auto& o : list) out.push_back(o ? *o : Order{-999});
  return out;
}

// Dish id -> how many times it is served over all orders.
std::map<int, int> Served(const Orders& orders) {
  std::map<int, int> n;
  for (const Order& o : orders)
    for (int d : o) ++n[d];
  return n;
}

// Turns a row of dish counts into the shape Served returns. Zero and negative counts are left out
// because Served has no key for a dish that did not come up: {4, 0, 3, 5} gives 0:4, 2:3, 3:5.
std::map<int, int> Counted(const std::vector<int>& dishes) {
  std::map<int, int> n;
  for (size_t i = 0; i < dishes.size(); ++i)
    if (dishes[i] > 0) n[static_cast<int>(i)] = dishes[i];
  return n;
}

// An order slot that records what the list asks of it.
class FakeSlot : public eng::Behaviour, public game::IOrderSlot {
 public:
  ENG_OBJECT(FakeSlot, eng::Behaviour)
  inline static std::vector<int> initOrder;  // fsmIds in the order OnInit reached them
  int id = 0;
  bool patience = false;
  std::vector<std::pair<int, game::OrderRef>> events;

  int fsmId() const override { return id; }
  // The list is static and shared by the slots, so it shows the order between them; SetUp clears
  // it for each test.
  void OnInit() override { initOrder.push_back(id); }
  void FireEvent(int eventId, const std::any& userdata) override {
    // any_cast throws if the payload is anything but an OrderRef, so recording an event also
    // checks its type.
    events.emplace_back(eventId, std::any_cast<game::OrderRef>(userdata));
  }
  bool IsOpenPatience() const override { return patience; }
  void SetIsOpenPatience(bool open) override { patience = open; }
  // The delivery side is tested with the real slots.
  bool IsRunningPatience() const override { return false; }
  float patienceValue() const override { return 0; }
  void SetPatienceValue(float) override {}
  // Returned by reference, so the empty set has to be a member and not a temporary.
  const DishEntries& CutOrderFoodIndexDict() const override { return wanted; }
  bool TakeWantedDish(int) override { return false; }
  eng::Vec3 DishIconPosition(int) const override { return {}; }
  void HideCutFinishedDish(int) override {}
  DishEntries wanted;
};

ENG_REGISTER(FakeSlot, "OrdersGeneratorTest.FakeSlot") {}

namespace {

// ---------------------------------------------------------------- list building

TEST(OrderListBuild, FixedListsKeepEveryPieceInOrder) {
  // "|" separates orders and "," separates dishes. An empty piece between commas is dropped, but
  // an empty order is kept, so "1,,2|" gives [1, 2] and [], and even "" gives one empty order.
  // Blanks around a number and a leading sign are accepted, and negative ids pass through.
  struct Case {
    const char* text;
    Orders want;
  } cases[] = {
      {"1,2|3", {{1, 2}, {3}}},
      {"1,,2|", {{1, 2}, {}}},
      {"3,5|7||2", {{3, 5}, {7}, {}, {2}}},
      {"1,5|1|1,5", {{1, 5}, {1}, {1, 5}}},  // the tutorial level
      {"", {{}}},
      {"5,5", {{5, 5}}},
      {" 4 ,+5,-1", {{4, 5, -1}}},
  };
  for (const Case& c : cases) {
    auto list = OrdersGenerator::BuildConstantLevelList(c.text);
    ASSERT_TRUE(list) << c.text;
    EXPECT_EQ(Values(*list), c.want) << c.text;
  }
}

TEST(OrderListBuild, FixedListWithANonNumberGivesNoList) {
  // One bad piece discards the whole list, even when it is the last, as in "3,5|7a". A lone blank
  // is not an empty piece, and 99999999999 is all digits but does not fit an int.
  for (const char* text : {"1,x|2", "1|2.5", "1| |2", "+-3", "99999999999", "3,5|7a"}) {
    test::LogCapture log;
    EXPECT_FALSE(OrdersGenerator::BuildConstantLevelList(text)) << text;
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 1) << text;
  }
}

TEST(OrderListBuild, FewDishesRuleServesEachCountThenFillsUp) {
  // personNum 0 (70 orders) and counts {2, 0, 1}: [0], [0], [2] first, each with 0-2 extras.
  for (uint64_t seed : {1u, 2u, 3u, 42u, 977u}) {
    eng::Random::Seed(seed);
    // The counts add up to 3, no more than the 70 orders asked for, so this rule applies. Three
    // orders start with the counted dishes and the other 67 are filled up from the pool.
    const Orders got = Values(OrdersGenerator::BuildOrderList({2, 0, 1}, 70));
    ASSERT_EQ(got.size(), 70u) << seed;
    const std::vector<int> heads = {0, 0, 2};
    for (size_t i = 0; i < got.size(); ++i) {
      const Order& o = got[i];
      if (i < 3) {
        EXPECT_EQ(o.front(), heads[i]) << seed;
        EXPECT_TRUE(o.size() >= 1 && o.size() <= 3) << seed;  // one dish plus 0-2 extras
      } else {
        EXPECT_TRUE(o.size() >= 1 && o.size() <= 3) << seed;
      }
      // Dish 1 has a count of zero and is not in the pool. Extras may go beyond the counts, so
      // totals per dish are not checked here.
      for (int d : o) EXPECT_TRUE(d == 0 || d == 2) << seed << " order " << i;  // drawn from the pool
    }
  }
}

TEST(OrderListBuild, FewDishesRuleServesTheLastTypeByTheLastNonZeroCount) {
  eng::Random::Seed(7);
  // {3, 0}: three [0] and three [1], although type 1 has no count; six orders already reach 6.
  const Orders got = Values(OrdersGenerator::BuildOrderList({3, 0}, 6));
  ASSERT_EQ(got.size(), 6u);
  for (size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(got[i].front(), i < 3 ? 0 : 1);
    // The pool holds only dish 0, so every extra is a 0.
    EXPECT_TRUE(std::all_of(got[i].begin() + 1, got[i].end(), [](int d) { return d == 0; }));
  }
  // The first two steps already made more orders than asked for: the list is not cut back.
  EXPECT_EQ(OrdersGenerator::BuildOrderList({3, 0}, 4).size(), 6u);
}

// Applies when dishes outnumber orders. A pass gives one dish to each order while enough remain,
// and the rest go to the first orders. {4, 0, 3, 5} is 12 dishes for 5 orders: 12, 7, then 2 left
// for orders 0 and 1, giving sizes 3, 3, 2, 2, 2.
TEST(OrderListBuild, ManyDishesRuleSharesOutExactlyTheCountedDishes) {
  struct Case {
    std::vector<int> dishes;
    int orders;
    std::vector<size_t> sizes;  // dishes per order, fixed by the passes
  } cases[] = {
      // Passes at pool sizes 5 and 3, then the last entry goes to order 0.
      {{3, 2}, 2, {3, 2}},
      {{4, 0, 3, 5}, 5, {3, 3, 2, 2, 2}},
      {{0, 2}, 1, {2}},
      {{1, 1, 1, 1}, 3, {2, 1, 1}},
  };
  for (const Case& c : cases) {
    for (uint64_t seed : {5u, 6u, 123u}) {
      eng::Random::Seed(seed);
      const Orders got = Values(OrdersGenerator::BuildOrderList(c.dishes, c.orders));
      ASSERT_EQ(got.size(), c.sizes.size());
      for (size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i].size(), c.sizes[i]) << i;
      EXPECT_EQ(Served(got), Counted(c.dishes)) << "no dish lost or duplicated, seed " << seed;
    }
  }
}

TEST(OrderListBuild, SameSeedSameList) {
  eng::Random::Seed(99);
  const Orders a = Values(OrdersGenerator::BuildOrderList({4, 2, 3}, 70));
  // The generator is global and its state moves on with the draws, so it is seeded again before
  // the second list.
  eng::Random::Seed(99);
  EXPECT_EQ(Values(OrdersGenerator::BuildOrderList({4, 2, 3}, 70)), a);
}

TEST(OrderListBuild, NoCountedDishGivesNoOrdersInsteadOfDrawingFromNothing) {
  // An empty dish array (a 7-column row), all zeros, or only bad counts.
  for (const std::vector<int>& dishes : std::vector<std::vector<int>>{{}, {0, 0, 0}, {-2, 0}}) {
    test::LogCapture log;
    EXPECT_TRUE(OrdersGenerator::BuildOrderList(dishes, 70).empty());
    EXPECT_TRUE(OrdersGenerator::BuildOrderList(dishes, 1).empty());
    EXPECT_GE(log.Count(eng::LogLevel::Error), 1);
  }
}

TEST(OrderListBuild, TextAndArrayHelpers) {
  // Checks the form and not the value: an optional sign followed by digits, where no digits at all
  // also passes. It is stricter than the list parser about blanks, which the parser accepts around
  // a number.
  for (const char* yes : {"12", "-3", "+0", "", "+", "007"}) EXPECT_TRUE(OrdersGenerator::IsInt(yes)) << yes;
  for (const char* no : {"1.5", "a", " 1", "1-", "+-1", "1 "}) EXPECT_FALSE(OrdersGenerator::IsInt(no)) << no;
  EXPECT_EQ(OrdersGenerator::TransformArrNoZero({0, 5, 0, 3, -1}), (std::vector<int>{5, 3, -1}));
  // Running sums over the non-zero counts: 5, then 5 + 3 = 8, with no entry for the zero.
  EXPECT_EQ(OrdersGenerator::TransformAddedArr({5, 0, 3}), (std::vector<int>{5, 8}));
  EXPECT_EQ(OrdersGenerator::TransformAddedArr({0, 0}), std::vector<int>{});
}

// ---------------------------------------------------------------- the level scene, on the shipped tables

class OrdersGeneratorTest : public ::testing::Test {
 protected:
  // The order matters: the tables load before the player data, and the random source is pinned
  // before the daily tasks load, since loading draws from it. No slots are added here; a test has
  // to add them before StartLevel, because OnInit collects them.
  void SetUp() override {
    FakeSlot::initOrder.clear();
    eng::Resources::SetRoot(eng::Paths::ResourcesDir());
    game::TimeUtil::SetClock([] { return int64_t{1'900'000'000}; });
    // The first draw picks today's tasks 2 to 5, so the extra-customer task is among them.
    game::ModDailyTask::RandomSource = [](int lo, int) { return lo; };
    prefs_ = std::make_unique<eng::Prefs>(dir_.path() / "prefs.json");
    eng::Prefs::SetMain(prefs_.get());
    save_ = std::make_unique<eng::SaveData>(dir_.path() / "savedata.json");
    eng::SaveData::SetMain(save_.get());

    dc_ = eng::CreateElement("Data")->AddComponent<game::DataController>();
    ASSERT_TRUE(dc_->OnInit());
    eng::Element* player = eng::CreateElement("GlobalData");
    player->AddComponent<game::GlobalSaveData>();
    gd_ = player->AddComponent<game::GlobalData>();
    gd_->OnInit();
    achievements_ = eng::CreateElement("ModAchievement")->AddComponent<game::ModAchievement>();
    achievements_->Load();
    tasks_ = eng::CreateElement("ModDailyTask")->AddComponent<game::ModDailyTask>();
    tasks_->Load();

    root_ = eng::CreateElement("OrdersGenerator");
    og_ = root_->AddComponent<OrdersGenerator>();
    og_->links.cutMainGoalType = [] { return 2; };
    og_->links.OnAddCustomerNum = [this](int n) { hud_.push_back(n); };
    og_->links.StartGenerateRoleAndOrder = [this] { ++arrivalStarts_; };
    og_->links.FillBatterCircle = [this] { ++comboHits_; };
    og_->links.PlaySfx = [this](const std::string& path) { sounds_.push_back(path); };
  }
  // The scene is destroyed first, while the prefs and save data it was set up with are still
  // current. The values reset after it are statics that outlive the fixture and would carry over
  // into the next test.
  void TearDown() override {
    world_.reset();
    game::ModDailyTask::RandomSource = nullptr;
    game::TimeUtil::SetClock(nullptr);
    game::GlobalData::CurrentLevel = 0;
    game::GlobalData::CurrentHall = 1;
    eng::SaveData::SetMain(nullptr);
    eng::Prefs::SetMain(nullptr);
  }
  FakeSlot* AddSlot(eng::Element* parent, int id) {
    auto* s = eng::CreateElement("Slot" + std::to_string(id), false, parent)->AddComponent<FakeSlot>();
    s->id = id;
    return s;
  }
  void StartLevel(int level) {
    game::GlobalData::CurrentLevel = level;
    // The hall is the leading part of the level key: 10301 / 10000 = 1.
    game::GlobalData::CurrentHall = level / 10000;
    og_->OnInit();
  }
  // Asks n times even when the list runs out. A missing order shows as {-999}, so taking four from
  // a list of three makes its end visible.
  Orders Take(int n) {
    Orders out;
    for (int i = 0; i < n; ++i) {
      auto o = og_->GetOrderList();
      out.push_back(o ? *o : Order{-999});
    }
    return out;
  }

  std::unique_ptr<test::TestWorld> world_ = std::make_unique<test::TestWorld>();
  // Declared before prefs_ and save_, so it is destroyed after them and their directory is still
  // there until then.
  test::TempDir dir_;
  std::unique_ptr<eng::Prefs> prefs_;
  std::unique_ptr<eng::SaveData> save_;
  game::DataController* dc_ = nullptr;
  game::GlobalData* gd_ = nullptr;
  game::ModAchievement* achievements_ = nullptr;
  game::ModDailyTask* tasks_ = nullptr;
  eng::Element* root_ = nullptr;
  OrdersGenerator* og_ = nullptr;
  std::vector<int> hud_;
  std::vector<std::string> sounds_;
  int arrivalStarts_ = 0, comboHits_ = 0;
};

TEST_F(OrdersGeneratorTest, EveryShippedLevelGetsTheListItsTableDescribes) {
  int fixed = 0, generated = 0;
  for (const auto& [key, loadType] : dc_->levelLoadTypeMap) {
    // Seeded by the level key, so a failing level draws the same list again whatever ran before
    // it.
    eng::Random::Seed(static_cast<uint64_t>(key));
    og_->LoadLevel(key);
    const Orders got = Values(og_->orderArrList);
    EXPECT_EQ(og_->ThisTimeOrderNum(), static_cast<int>(got.size())) << key;
    // The list and its copy are two vectors over the same order objects, so taking from one leaves
    // the other whole.
    EXPECT_EQ(Values(og_->orderArrListCopy), got) << key;
    for (size_t i = 0; i < got.size(); ++i)
      EXPECT_EQ(og_->orderArrList[i].get(), og_->orderArrListCopy[i].get()) << "shared order objects";
    if (loadType <= 0) {
      ++fixed;
      EXPECT_EQ(got,
                Values(*OrdersGenerator::BuildConstantLevelList(dc_->constantLevelMap.find(key)->OrderIndex)))
          << key;
      continue;
    }
    ++generated;
    const game::RandomLevel& row = *dc_->randomLevelMap.find(key);
    const int orderNum = row.personNum < 1 ? OrdersGenerator::timeLevelConstsNum : row.personNum;
    EXPECT_EQ(og_->cutOrderNum, orderNum) << key;
    // total counts the whole row, served leaves out the last column and last keeps the last
    // non-zero count. For {3, 0} they are 3, 3 and 3, so the fill-up rule makes at least served +
    // last = 6 orders.
    int total = 0, served = 0, last = 0;
    for (size_t i = 0; i < row.dishes.size(); ++i) {
      total += row.dishes[i];
      if (i + 1 < row.dishes.size()) served += row.dishes[i];
      if (row.dishes[i] != 0) last = row.dishes[i];
    }
    // Fewer orders than dishes means the exact sharing rule, with matching totals. Otherwise the
    // fill-up rule applies, which may go beyond orderNum and so needs the max.
    if (orderNum < total) {
      EXPECT_EQ(static_cast<int>(got.size()), orderNum) << key;
      EXPECT_EQ(Served(got), Counted(row.dishes)) << key;
    } else {
      EXPECT_EQ(static_cast<int>(got.size()), std::max(orderNum, served + last)) << key;
    }
    for (const Order& o : got) {
      EXPECT_FALSE(o.empty()) << key;
      for (int d : o) EXPECT_TRUE(d >= 0 && d < static_cast<int>(row.dishes.size())) << key;
    }
  }
  // Pins the shipped tables and proves that both branches ran. The numbers have to follow when
  // levels are added or change their load type.
  EXPECT_EQ(fixed, 15);
  EXPECT_EQ(generated, 345);
}

TEST_F(OrdersGeneratorTest, ConfigurationErrorsLeaveTheLevelWithoutOrders) {
  test::LogCapture log;
  // A good level is loaded first, so the checks below prove that a failed load clears the old
  // orders instead of leaving them standing.
  og_->LoadLevel(10101);
  ASSERT_EQ(og_->GetCutOrderNum(), 3);

  og_->LoadLevel(99999);  // no such level key
  EXPECT_FALSE(og_->HasOrder());
  EXPECT_EQ(og_->ThisTimeOrderNum(), 0);
  EXPECT_TRUE(og_->orderArrListCopy.empty());

  dc_->constantLevelMap.find(10101)->OrderIndex = "1,5|x";  // a dish that is not a number
  og_->LoadLevel(10101);
  EXPECT_FALSE(og_->HasOrder());

  dc_->randomLevelMap.find(30201)->dishes.assign(dc_->randomLevelMap.find(30201)->dishes.size(), 0);
  og_->LoadLevel(30201);  // generated, but counts no dish
  EXPECT_FALSE(og_->HasOrder());
  // One error for the missing key, two for the bad dish and one for the row without dishes.
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 4);  // the bad dish is reported by the parser too
}

TEST_F(OrdersGeneratorTest, StartCollectsTheSlotsBelowInSceneOrderAndOpensThemByNumber) {
  eng::Element* counter = eng::CreateElement("Counter", false, root_);
  FakeSlot* s2 = AddSlot(counter, 2);
  // Created before slot 3, yet it must be started last: the slots below Counter come before it in
  // the tree.
  FakeSlot* s1 = AddSlot(root_, 1);
  FakeSlot* s3 = AddSlot(counter, 3);
  s3->element().SetActive(false);  // a hidden slot still belongs to the counter
  AddSlot(eng::CreateElement("Elsewhere"), 9);

  test::LogCapture log;
  StartLevel(10101);
  EXPECT_EQ(FakeSlot::initOrder, (std::vector<int>{2, 3, 1}));
  EXPECT_TRUE(log.Contains("当前关卡索引....10101"));
  EXPECT_EQ(og_->cutMainGoalType, 2);
  EXPECT_EQ(og_->ThisTimeOrderNum(), 3);

  game::OrderRef first = og_->GetOrderList();
  // The 2 is the slot's own number, not its position. Slot 2 was collected first, so using the
  // number as an index would open another slot.
  og_->ShowOrderContent(2, first);
  ASSERT_EQ(s2->events.size(), 1u);
  EXPECT_EQ(s2->events[0].first, game::IOrderSlot::ChangeToOrderShowState);
  EXPECT_EQ(s2->events[0].second, first);
  EXPECT_TRUE(s1->events.empty() && s3->events.empty());

  og_->SetActiveOrderById(1);  // a random remaining order, taken off the list
  ASSERT_EQ(s1->events.size(), 1u);
  EXPECT_EQ(og_->GetCutOrderNum(), 1);
  og_->SetActiveOrderById(1);
  og_->SetActiveOrderById(1);  // the list is empty now: nothing fires
  EXPECT_EQ(s1->events.size(), 2u);
  EXPECT_FALSE(og_->HasOrder());
}

TEST_F(OrdersGeneratorTest, GuidanceHandsOutInTableOrderAfterwardsAtRandom) {
  StartLevel(10101);  // "1,5|1|1,5"
  ASSERT_FALSE(gd_->IsFinishGuidance());
  EXPECT_EQ(Take(4), (Orders{{1, 5}, {1}, {1, 5}, {-999}}));  // none once the list is empty

  gd_->SetIsFinishGuidance(true);
  StartLevel(10102);  // "5|5,0|5|5,0|5"
  std::vector<game::OrderRef> copy = og_->orderArrListCopy;
  std::vector<game::OrderRef> handed;
  bool tableOrder = true;
  // The seed is picked so that the draw differs from the table order; a change to the random
  // sequence may need another one.
  eng::Random::Seed(3);
  for (size_t i = 0; i < copy.size(); ++i) {
    handed.push_back(og_->GetOrderList());
    tableOrder = tableOrder && handed.back() == copy[i];
  }
  EXPECT_FALSE(tableOrder) << "seed 3 should not hand out the table order";
  EXPECT_FALSE(og_->HasOrder());
  // Compares pointers, not dishes. [5] appears three times in this level, so comparing contents
  // could miss one order handed out twice in place of another.
  std::sort(handed.begin(), handed.end());
  std::sort(copy.begin(), copy.end());
  EXPECT_EQ(handed, copy) << "every order handed out exactly once";
}

TEST_F(OrdersGeneratorTest, PatienceSwitchFollowsTheLevel) {
  FakeSlot* a = AddSlot(root_, 1);
  FakeSlot* b = AddSlot(root_, 2);
  StartLevel(10101);  // no patience in the first levels
  // In a level without patience this request must leave the slots switched off.
  og_->OpenAllOrdersPatience();
  EXPECT_FALSE(a->patience || b->patience);

  StartLevel(10301);  // patience from main level 3 on
  ASSERT_EQ(dc_->LevelOutSidesMap.find(10301)->openPatience, 1);
  og_->OpenAllOrdersPatience();
  EXPECT_TRUE(a->patience && b->patience);
  og_->StopAllOrdersPatience();
  EXPECT_FALSE(a->patience || b->patience);
}

TEST_F(OrdersGeneratorTest, ExtraCustomersTakeTheFirstOrdersAgain) {
  gd_->SetIsFinishGuidance(true);
  StartLevel(10102);  // "5|5,0|5|5,0|5"
  Take(5);
  ASSERT_FALSE(og_->HasOrder());
  game::ModAchievement& a = *achievements_;

  // Stopped by hand so that the check below proves AddExtraCustomer sets the game time running
  // again.
  eng::Time::set_timeScale(0);  // the out-of-customers dialog holds the game
  og_->AddExtraCustomer(1);
  EXPECT_EQ(eng::Time::timeScale(), 1.0f);
  EXPECT_EQ(Values(og_->orderArrList), (Orders{{5}}));
  EXPECT_EQ(og_->orderArrList[0], og_->orderArrListCopy[0]);
  EXPECT_EQ(og_->ThisTimeOrderNum(), 1);
  EXPECT_EQ(arrivalStarts_, 0) << "one customer comes in when the last one has walked out";
  EXPECT_EQ(a.GetInfo(game::AchievementType::UseMoreGuests)->Progress, 1);

  // The list still holds the [5] from the call before. It ends up with three orders, not four,
  // because it is refilled from the first order and not appended to.
  og_->AddExtraCustomer(3);
  EXPECT_EQ(Values(og_->orderArrList), (Orders{{5}, {5, 0}, {5}}));
  EXPECT_EQ(og_->ThisTimeOrderNum(), 3);
  EXPECT_EQ(arrivalStarts_, 1);
  EXPECT_EQ(hud_, (std::vector<int>{1, 3}));
  // Counts uses, not customers: two calls that brought four customers give 2.
  EXPECT_EQ(a.GetInfo(game::AchievementType::UseMoreGuests)->Progress, 2);
  const auto* task = tasks_->dailyTaskInfos().find("AsDivineHelp");
  ASSERT_NE(task, nullptr);
  EXPECT_EQ((*task)->Progress, 2);
  EXPECT_EQ(og_->orderArrListCopy.size(), 5u) << "the copy is never shortened";
}

TEST_F(OrdersGeneratorTest, ExtensionBeyondTheLevelsOrdersStartsOverFromTheFirst) {
  dc_->constantLevelMap.find(10101)->OrderIndex = "1|2,3";
  StartLevel(10101);
  // Three are wanted from two orders, so they are read at 0, 1 and then 0 again.
  og_->AddExtraCustomer(3);
  // Three paid customers, and a wave count the slots can reach.
  EXPECT_EQ(Values(og_->orderArrList), (Orders{{1}, {2, 3}, {1}}));
  EXPECT_EQ(og_->ThisTimeOrderNum(), 3);
  EXPECT_EQ(hud_, (std::vector<int>{3}));

  dc_->constantLevelMap.find(10101)->OrderIndex = "x";
  StartLevel(10101);  // a level without orders has none to repeat
  og_->AddExtraCustomer(3);
  EXPECT_FALSE(og_->HasOrder());
  EXPECT_EQ(og_->ThisTimeOrderNum(), 0);
  // Still the 1 from the first extension; without orders no arrivals are started.
  EXPECT_EQ(arrivalStarts_, 1);
}

TEST_F(OrdersGeneratorTest, DeliveredDishHitsTheComboAndClicks) {
  og_->OnFinishOneDish();
  og_->OnFinishOneDish();
  EXPECT_EQ(comboHits_, 2);
  EXPECT_EQ(sounds_, (std::vector<std::string>{"Audio/FoodClick", "Audio/FoodClick"}));
  // Leaves the links empty, so OnFinishOneDish and AddExtraCustomer have to test a link before
  // calling it.
  og_->links = {};
  og_->OnFinishOneDish();  // without neighbours nothing happens
  og_->AddExtraCustomer(2);
  EXPECT_EQ(comboHits_, 2);
}

}  // namespace
}  // namespace orders_test
