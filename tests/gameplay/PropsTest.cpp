// The level HUD's prop buttons: which show at which level, the magic candy's choice of customer and its
// flight, the magic dessert, when a tap costs nothing or opens the props shop, and the refresh after the
// shop grants a prop. The order slots are small fakes under a real order list.
#include <gtest/gtest.h>

#include <any>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/meta/AchievementInfo.h"
#include "data/meta/AchievementType.h"
#include "data/meta/DailyTaskInfo.h"
#include "data/meta/ModAchievement.h"
#include "data/meta/ModDailyTask.h"
#include "data/meta/ModShop.h"
#include "data/player/GlobalData.h"
#include "engine/Element.h"
#include "engine/Paths.h"
#include "engine/Resources.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "gameplay/anim/AnimPool.h"
#include "gameplay/anim/FinishAnimCtrl.h"
#include "gameplay/orders/IOrderSlot.h"
#include "gameplay/orders/OrdersGenerator.h"
#include "gameplay/props/IPropShop.h"
#include "gameplay/props/PropShopOpener.h"
#include "gameplay/props/Props.h"
#include "screens/lobby/LobbyUIMod.h"
#include "support/LevelSupport.h"
#include "support/TestSupport.h"
#include "ui/stack/UIGroup.h"

namespace props_test {
namespace {

using game::GlobalData;

constexpr float kFull = 50;  // the shipped tuning's full patience

// An order slot reduced to what the props read and change.
class FakeSlot : public eng::Behaviour, public game::IOrderSlot {
 public:
  // The overrides give the props just what these tests vary: the two fields below and the slot's
  // position. Events, patience switching and dish calls do nothing.
  ENG_OBJECT(FakeSlot, eng::Behaviour)
  int id = 0;
  // A slot with this set to false stands for a customer who is not losing patience, even though
  // its patience number can still be the lowest of the three.
  bool running = true;
  float patience = kFull;
  // Stays empty in these tests; it exists because CutOrderFoodIndexDict returns a reference and
  // needs an object that lives as long as the slot.
  DishEntries dishes;

  int fsmId() const override { return id; }
  void OnInit() override {}
  void FireEvent(int, const std::any&) override {}
  bool IsOpenPatience() const override { return true; }
  void SetIsOpenPatience(bool) override {}
  bool IsRunningPatience() const override { return running; }
  float patienceValue() const override { return patience; }
  // Stores the value without clamping or rounding, so a test reads back exactly what the props
  // wrote.
  void SetPatienceValue(float value) override { patience = value; }
  const DishEntries& CutOrderFoodIndexDict() const override { return dishes; }
  bool TakeWantedDish(int) override { return false; }
  // Answers with the slot's own position whatever dish is asked for, which lets a test predict
  // where a flight ends from the slot's x alone.
  eng::Vec3 DishIconPosition(int) const override { return element().transform().position(); }
  void HideCutFinishedDish(int) override {}
};

// Stands in for the real shop and only counts how often it was asked to open, so a test can tell a
// refused tap from one that led to the shop.
class ShopProbe : public game::IPropShop {
 public:
  ENG_OBJECT(ShopProbe, game::IPropShop)
  void ShowShop() override { ++opened; }
  int opened = 0;
};

}  // namespace
}  // namespace props_test

// The registrations stand at global scope with qualified names, which is why the namespaces are
// closed above and reopened below.
ENG_REGISTER(props_test::FakeSlot, "Tests.PropsFakeSlot") {}
ENG_REGISTER(props_test::ShopProbe, "Tests.PropsShopProbe") {}

namespace props_test {
namespace {

// Builds a template in memory, so no resource is read from disk. The root's name matters: Flights
// finds the copies by that prefix.
std::unique_ptr<eng::Template> Plain(const std::string& name) {
  return std::make_unique<eng::Template>(nlohmann::json{
      {"format", 1}, {"root", {{"name", name}, {"transform", {{"localPosition", {0, 0, 0}}}}}}});
}

class PropsTest : public ::testing::Test {
 protected:
  // The order counts here: the random source is replaced before the daily tasks load, the slots
  // exist before the order list initialises, and the HUD's fields are filled before the first
  // step. A failed ASSERT leaves this method early; the test body is then skipped, but TearDown
  // still runs.
  void SetUp() override {
    // Today's daily tasks then include AsDivineHelp.
    game::ModDailyTask::RandomSource = [](int lo, int) { return lo; };
    (*w_)->RegisterScene("Restaurant", nlohmann::json{{"format", 1}, {"roots", nlohmann::json::array()}});
    ASSERT_TRUE((*w_)->LoadSceneImmediate("Restaurant"));
    // Level 11301 is one where both buttons show, so the tests start with candy and dessert
    // available.
    player_ = std::make_unique<test::BootedPlayer>(*w_, 11301, 1);
    ASSERT_TRUE(player_->booted());
    gd_ = player_->gd;
    achievements_ = eng::CreateElement("ModAchievement")->AddComponent<game::ModAchievement>();
    achievements_->Load();
    tasks_ = eng::CreateElement("ModDailyTask")->AddComponent<game::ModDailyTask>();
    tasks_->Load();
    // DivineHelp() dereferences this lookup without a check, so its presence is settled here,
    // before a test body runs.
    ASSERT_NE(tasks_->dailyTaskInfos().find("AsDivineHelp"), nullptr);
    gd_->isOpenPatience = true;
    // Two of each let a test spend one and see 1 left, or spend both and reach 0.
    gd_->SetPropNum(GlobalData::MagicCandy, 2);
    gd_->SetPropNum(GlobalData::MagicDessert, 2);

    eng::Element* counter = eng::CreateElement("OrdersGenerator");
    og_ = counter->AddComponent<game::OrdersGenerator>();
    // The slots get ids 1 to 3 and stand at x = 100, 200 and 300, so a landing position identifies
    // the customer. They are children of the order list's element.
    for (int id = 1; id <= 3; ++id) {
      eng::Element* e = eng::CreateElement("Slot" + std::to_string(id), false, counter);
      e->transform().set_position({100.f * id, 0, 0});
      slots_.push_back(e->AddComponent<FakeSlot>());
      slots_.back()->id = id;
    }
    og_->OnInit();
    // This count is set by hand and is independent of the three fakes: 0 means nobody is waiting,
    // and with 1 all three slots can still be served.
    og_->cutActiveOrderCount = 1;

    candy_ = Plain("CandyFlight");
    cake_ = Plain("CakeFlight");
    pool_ = eng::CreateElement("AnimPool")->AddComponent<game::AnimPool>();
    anim_ = eng::CreateElement("Anim", true)->AddComponent<game::FinishAnimCtrl>();
    anim_->AnimPool = pool_;
    // The candy must come first and the cake second, as the entries carry no other label. The refs
    // point into candy_ and cake_, which the fixture owns.
    anim_->Props = {eng::Ref<eng::Template>(candy_.get()), eng::Ref<eng::Template>(cake_.get())};

    shop_ = eng::CreateElement("Shop")->AddComponent<ShopProbe>();
    eng::Element* hud = eng::CreateElement("Props", true);
    props_ = hud->AddComponent<game::Props>();
    props_->Candy = eng::CreateElement("Candy", true, hud)->AddComponent<eng::ui::Button>();
    props_->Dessert = eng::CreateElement("Dessert", true, hud)->AddComponent<eng::ui::Button>();
    props_->magicCandyNum = eng::CreateElement("CandyNum", true, hud)->AddComponent<eng::ui::Text>();
    props_->magicDessertNum = eng::CreateElement("DessertNum", true, hud)->AddComponent<eng::ui::Text>();
    props_->CandyImg = eng::CreateElement("CandyImg", true, hud);
    // The start lies at (0, 500), away from all three slots, so a copy that ends at a slot's x
    // must really have moved.
    props_->CandyImg->transform().set_position({0, 500, 0});
    props_->ordersGenerator = og_;
    props_->finishAnimCtrl = anim_;
    props_->propShop = shop_;
    w_->Step();  // the buttons refresh when they start
  }
  // The world goes first, while the player and the templates its components refer to still exist.
  // The two hooks are static and would otherwise carry over into the next test.
  void TearDown() override {
    w_.reset();
    player_.reset();
    game::ModDailyTask::RandomSource = nullptr;
    game::ModShop::LevelPropsRefreshHook = nullptr;
  }

  int Achievement(game::AchievementType type) { return achievements_->GetInfo(type)->Progress; }
  int DivineHelp() { return (*tasks_->dailyTaskInfos().find("AsDivineHelp"))->Progress; }
  // Both vectors are indexed once per slot, so a caller must pass at least three values in each.
  // Leaving out the second makes all three customers lose patience.
  void SetPatience(std::vector<float> patience, std::vector<bool> running = {true, true, true}) {
    for (size_t i = 0; i < slots_.size(); ++i) {
      slots_[i]->patience = patience[i];
      slots_[i]->running = running[i];
    }
  }
  // The pool's copies of a flight, and how many of them are flying.
  std::vector<eng::Element*> Flights(const std::string& name, int* flying = nullptr) const {
    // Landed copies stay under the pool as inactive children, so the returned list counts flying
    // and resting copies alike; only activeSelf tells them apart.
    std::vector<eng::Element*> out;
    for (const auto& child : pool_->element().children())
      if (child->name().starts_with(name)) {
        out.push_back(child.get());
        // The counter is added to and never reset, so the caller has to start it at 0.
        if (flying && child->activeSelf()) ++*flying;
      }
    return out;
  }
  // Copies the values in slot order, so one comparison covers the customers who should change and
  // those who should not.
  std::vector<float> Patience() const {
    std::vector<float> out;
    for (const FakeSlot* s : slots_) out.push_back(s->patience);
    return out;
  }

  // Created by the member initialiser, so a world already exists when SetUp registers the scene
  // and creates elements.
  std::unique_ptr<test::TestWorld> w_ = std::make_unique<test::TestWorld>();
  std::unique_ptr<test::BootedPlayer> player_;
  // TearDown resets the world before these members are destroyed, so the templates outlive the
  // components that refer to them.
  std::unique_ptr<eng::Template> candy_, cake_;
  // This and the raw pointers below own nothing; they are dangling once TearDown has reset the
  // world and the player.
  GlobalData* gd_ = nullptr;
  game::ModAchievement* achievements_ = nullptr;
  game::ModDailyTask* tasks_ = nullptr;
  game::OrdersGenerator* og_ = nullptr;
  std::vector<FakeSlot*> slots_;
  game::AnimPool* pool_ = nullptr;
  game::FinishAnimCtrl* anim_ = nullptr;
  ShopProbe* shop_ = nullptr;
  game::Props* props_ = nullptr;
};

TEST_F(PropsTest, ButtonsShowFromTheirUnlockLevelsWithTheOwnedAmounts) {
  struct Case {
    int level;
    bool candy, dessert;
  };
  // The levels sit around the unlock points: 10401 shows neither button, 10501 the candy, 11219
  // still only the candy, and 11301 both. 40101 checks that a much later level keeps both.
  for (const Case& c : {Case{10401, false, false}, Case{10501, true, false}, Case{11219, true, false},
                        Case{11301, true, true}, Case{40101, true, true}}) {
    SCOPED_TRACE(c.level);
    GlobalData::CurrentLevel = c.level;
    // Changing the level alone does not touch the buttons here; the refresh has to be asked for
    // after the assignment.
    props_->RefreshUI();
    EXPECT_EQ(props_->Candy->element().activeSelf(), c.candy);
    EXPECT_EQ(props_->Dessert->element().activeSelf(), c.dessert);
  }
  EXPECT_EQ(props_->magicCandyNum->text, "2");
  EXPECT_EQ(props_->magicDessertNum->text, "2");
}

TEST_F(PropsTest, CandyFliesToTheLeastPatientCustomerAndRefillsItWhenItLands) {
  // Two equally impatient customers: the first in slot order gets it.
  SetPatience({30, 10, 10});
  // The tap takes the candy and updates the number at once, while the refill and the achievement
  // wait for the landing. The checks on both sides of the flight hold that split.
  props_->OnMagicCandyClick();
  EXPECT_EQ(gd_->MagicCandyNum(), 1);  // spent at once
  EXPECT_EQ(props_->magicCandyNum->text, "1");
  EXPECT_EQ(Achievement(game::AchievementType::UseMagicCandy), 0);

  // 50 frames are about 0.83 s, so nothing may have changed yet; the 15 after them bring the total
  // to 65 frames, about 1.08 s, just past the landing.
  w_->Step(50);  // the flight takes 1 s of game time
  EXPECT_EQ(Patience(), (std::vector<float>{30, 10, 10}));
  w_->Step(15);
  EXPECT_EQ(Patience(), (std::vector<float>{30, kFull, 10}));
  EXPECT_EQ(Achievement(game::AchievementType::UseMagicCandy), 1);
  EXPECT_EQ(DivineHelp(), 1);
  // It flew from the candy button to that customer, and is back in the pool.
  const auto candies = Flights("CandyFlight");
  ASSERT_EQ(candies.size(), 1u);
  EXPECT_FALSE(candies[0]->activeSelf());
  // Slot 2 stands at x = 100 * 2 = 200.
  EXPECT_NEAR(candies[0]->transform().position().x, 200, 0.01f);
}

TEST_F(PropsTest, ASecondCandyInFlightTimeGoesToTheNextCustomerAndAThirdCostsNothing) {
  // The third customer has the lowest value, 5, but is not losing patience and must be passed
  // over. The first candy therefore goes to the 10 and the second to the 20.
  SetPatience({20, 10, 5}, {true, true, false});
  props_->OnMagicCandyClick();
  props_->OnMagicCandyClick();
  EXPECT_EQ(gd_->MagicCandyNum(), 0);
  // One more candy is granted so that the third tap cannot fail for lack of stock; what stops it
  // is that no customer is left without a candy on its way.
  gd_->SetPropNum(GlobalData::MagicCandy, 1);
  props_->OnMagicCandyClick();  // both waiting customers have a candy coming
  EXPECT_EQ(gd_->MagicCandyNum(), 1);
  EXPECT_EQ(shop_->opened, 0);

  w_->Step(65);
  EXPECT_EQ(Patience(), (std::vector<float>{kFull, kFull, 5}));
  EXPECT_EQ(Achievement(game::AchievementType::UseMagicCandy), 2);
  // Both customers are now at full patience, yet the tap is accepted: a candy in flight blocks a
  // customer, a full value does not.
  props_->OnMagicCandyClick();  // landed: the next candy may go again
  EXPECT_EQ(gd_->MagicCandyNum(), 0);
}

// The rows also pin the order of the checks. With nobody waiting, owning none does not open the
// shop; with somebody waiting, owning none opens it even in a level without patience.
TEST_F(PropsTest, CandyTapsThatDoNothingCostNothingAndOnlyALackOpensTheShop) {
  struct Case {
    const char* what;
    int activeOrders;
    int owned;
    bool patienceLevel;
    bool anyRunning;
    int shopOpened;
  };
  for (const Case& c : {
           Case{"no customer waiting", 0, 2, true, true, 0},
           Case{"no customer waiting, none owned", 0, 0, true, true, 0},
           Case{"none owned", 1, 0, true, true, 1},
           Case{"none owned in a level without patience", 1, 0, false, true, 1},
           Case{"a level without patience", 1, 2, false, true, 0},
           Case{"nobody is losing patience", 1, 2, true, false, 0},
       }) {
    SCOPED_TRACE(c.what);
    // All rows share one fixture, so the count is cleared and the other inputs are set again for
    // each.
    shop_->opened = 0;
    og_->cutActiveOrderCount = c.activeOrders;
    gd_->SetPropNum(GlobalData::MagicCandy, c.owned);
    gd_->isOpenPatience = c.patienceLevel;
    SetPatience({20, 10, 30}, {c.anyRunning, c.anyRunning, c.anyRunning});
    props_->OnMagicCandyClick();
    // 65 frames outlast a flight, so a candy launched by mistake would have landed and would show
    // in the patience and achievement checks below.
    w_->Step(65);
    EXPECT_EQ(gd_->MagicCandyNum(), c.owned);
    EXPECT_EQ(shop_->opened, c.shopOpened);
    EXPECT_EQ(Patience(), (std::vector<float>{20, 10, 30}));
    EXPECT_EQ(Achievement(game::AchievementType::UseMagicCandy), 0);
  }
}

TEST_F(PropsTest, DessertRefillsEveryCustomerAtOnceAndFliesToTheWaitingOnes) {
  // The third customer is not losing patience but is refilled from 5 all the same; only the
  // flights tell the two kinds apart.
  SetPatience({30, 10, 5}, {true, true, false});
  props_->OnMagicDessertClick();
  // No step has run since the tap, so the refill, the cost and the achievement cannot depend on a
  // flight landing, unlike the candy's.
  EXPECT_EQ(Patience(), (std::vector<float>{kFull, kFull, kFull}));  // shown or not
  EXPECT_EQ(gd_->MagicDessertNum(), 1);
  EXPECT_EQ(props_->magicDessertNum->text, "1");
  EXPECT_EQ(Achievement(game::AchievementType::UseMagicCake), 1);
  EXPECT_EQ(DivineHelp(), 1);
  // One dessert sets off to each customer losing patience.
  int flying = 0;
  // The count is taken before any step, while the copies for slots 1 and 2 are still active.
  Flights("CakeFlight", &flying);
  EXPECT_EQ(flying, 2);
}

TEST_F(PropsTest, DessertTapsThatDoNothingCostNothingAndOnlyALackOpensTheShop) {
  struct Case {
    const char* what;
    int activeOrders;
    int owned;
    bool patienceLevel;
    bool anyRunning;
    int shopOpened;
  };
  // The dessert differs from the candy in one row: in a level without patience, owning none does
  // not open the shop. That check therefore comes before the stock check here, and after it for
  // the candy.
  for (const Case& c : {
           Case{"no customer waiting", 0, 2, true, true, 0},
           Case{"none owned in a level without patience", 1, 0, false, true, 0},
           Case{"none owned", 1, 0, true, true, 1},
           Case{"a level without patience", 1, 2, false, true, 0},
           Case{"nobody is losing patience", 1, 2, true, false, 0},
       }) {
    SCOPED_TRACE(c.what);
    shop_->opened = 0;
    og_->cutActiveOrderCount = c.activeOrders;
    gd_->SetPropNum(GlobalData::MagicDessert, c.owned);
    gd_->isOpenPatience = c.patienceLevel;
    SetPatience({20, 10, 30}, {c.anyRunning, c.anyRunning, c.anyRunning});
    // No step is needed before the checks, because a dessert that works does so within the tap.
    props_->OnMagicDessertClick();
    EXPECT_EQ(gd_->MagicDessertNum(), c.owned);
    EXPECT_EQ(shop_->opened, c.shopOpened);
    EXPECT_EQ(Patience(), (std::vector<float>{20, 10, 30}));
    EXPECT_EQ(Achievement(game::AchievementType::UseMagicCake), 0);
  }
}

TEST_F(PropsTest, APropBoughtDuringTheLevelShowsOnItsButton) {
  auto* shop = eng::CreateElement("ModShop")->AddComponent<game::ModShop>();
  gd_->SetDiamondNum(100);
  // The player starts with two of each, so the texts must read 2 + 3 = 5 and 2 + 1 = 3. The test
  // never calls RefreshUI itself, so the grant has to reach the HUD on its own.
  shop->GetPropById(4, 3, 10);  // three magic candies
  EXPECT_EQ(props_->magicCandyNum->text, "5");
  shop->GetPropById(3, 1, 10);  // one magic dessert
  EXPECT_EQ(props_->magicDessertNum->text, "3");
}

TEST(PropShopOpenerTest, OpensTheShopOverThePageOfTheScenesUIModule) {
  // Declared outside the inner block, so the folder is still there while the world that loads
  // templates from it is alive.
  test::TempDir res;
  std::filesystem::create_directories(res.path() / "UI");
  for (const char* name : {"AlphaBGBlock", "ShopDialog"})
    std::ofstream(res.path() / "UI" / (std::string(name) + ".tmpl.json"))
        << R"({"format": 1, "root": {"name": ")" << name << R"("}})";
  // The resource root is shared by the whole process; it is pointed at the two small templates for
  // this test and put back at the end, after the world is gone.
  eng::Resources::SetRoot(res.path());
  {
    test::TestWorld w;
    eng::Element* canvas = eng::CreateElement("Canvas", true);
    canvas->AddComponent<eng::ui::Canvas>();
    auto* mod = canvas->AddComponent<game::LobbyUIMod>();
    // The opener is given no module or canvas, so it has to find the scene's UI module by itself.
    eng::CreateElement("Shop")->AddComponent<game::PropShopOpener>()->ShowShop();
    auto group = mod->TopGroup();
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->size(), 2u);
    // Position matters: the blocking background is entry 0 and the dialog entry 1.
    EXPECT_EQ((*group)[0].Instance->name(), "AlphaBGBlock");
    EXPECT_EQ((*group)[1].Instance->name(), "ShopDialog");
  }
  eng::Resources::SetRoot(eng::Paths::ResourcesDir());
}

}  // namespace
}  // namespace props_test
