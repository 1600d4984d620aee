// The hall's flights: which template flies, where it lands and when, what goes back to the pool, when
// the callbacks run, and how bad arguments are met. The world steps fixed frames of game time.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/player/GlobalData.h"
#include "engine/Element.h"
#include "engine/Paths.h"
#include "engine/Resources.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "gameplay/anim/AnimPool.h"
#include "gameplay/anim/FinishAnimCtrl.h"
#include "support/TestSupport.h"
#include "ui/tween/UITweener.h"

namespace {

using eng::Vec3;
using game::FinishAnimCtrl;
using game::MainGoalType;

// A flying item: a plain element, the food ones with a hidden landing mark that scales up on game time.
std::unique_ptr<eng::Template> MakeTemplate(const std::string& name, bool mark = false) {
  nlohmann::json root = {{"name", name}, {"transform", {{"localPosition", {0, 0, 0}}}}};
  // The mark starts inactive with its tween disabled, so finding both switched on after a flight
  // proves that the controller did it. With ignoreTimeScale false the tween follows the stepped
  // game time.
  if (mark)
    root["children"] = nlohmann::json::array(
        {{{"name", "CorrectImg"},
          {"active", false},
          {"components",
           {{{"type", "TweenScale"},
             {"enabled", false},
             {"fields",
              {{"from", {0, 0, 1}}, {"to", {1, 1, 1}}, {"duration", 0.3}, {"ignoreTimeScale", false}}}}}}}});
  return std::make_unique<eng::Template>(nlohmann::json{{"format", 1}, {"root", root}});
}

// Compares each axis on its own, so a failure names the one that is off; eps absorbs the rounding
// of a tweened value.
void ExpectNear(const Vec3& a, const Vec3& b, float eps = 0.01f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

class FinishAnimCtrlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // CurrentHall is static and outlives the fixture, so TearDown puts the old value back for the
    // tests that follow.
    savedHall = game::GlobalData::CurrentHall;
    game::GlobalData::CurrentHall = 2;
    food0 = MakeTemplate("Food0", true);
    food1 = MakeTemplate("Food1", true);
    candy = MakeTemplate("Candy");
    cake = MakeTemplate("Cake");
    coin = MakeTemplate("Coin");
    dish = MakeTemplate("Dish");
    good = MakeTemplate("Good");

    eng::Element* poolEl = eng::CreateElement("AnimPool");
    // The pool stands away from the points used below, so a copy left at the pool's place would
    // fail the position checks.
    poolEl->transform().set_position({-50, -50, 0});
    pool = poolEl->AddComponent<game::AnimPool>();
    ctrlEl = eng::CreateElement("FinishAnimCtrl");
    ctrl = ctrlEl->AddComponent<FinishAnimCtrl>();
    ctrl->AnimPool = pool;
    for (int h = 1; h <= 4; ++h) {
      eng::Element* bin = eng::CreateElement("Bin" + std::to_string(h));
      // Each hall's bin has its own x, so the landing point tells which one was chosen: hall 3 is
      // entry 2 of the list, at (3000, -500).
      bin->transform().set_position({1000.f * h, -500, 0});
      ctrl->RubbishPos.emplace_back(bin);
    }
    // The lists differ in length and in their first entry, so a test can tell which hall's list is
    // in use. In hall 2, food 0 is food0 and food 1 is food1.
    ctrl->AnimFoodObjs1 = {food1.get()};
    ctrl->AnimFoodObjs2 = {food0.get(), food1.get()};
    ctrl->Props = {candy.get(), cake.get()};
    ctrl->coinImg = coin.get();
    ctrl->dishImg = dish.get();
    ctrl->goodImg = good.get();
    w.Step();  // the component starts and picks the hall's food
  }
  void TearDown() override { game::GlobalData::CurrentHall = savedHall; }

  // Handed out by the pool for this template, and free again.
  size_t Out(const eng::Template& t) const {
    // The pool may have no list for a template that has not flown yet; that counts as zero here
    // and in Free, and as null in FirstOut.
    auto* list = pool->ListOf(&t);
    return list ? list->spawned().size() : 0;
  }
  size_t Free(const eng::Template& t) const {
    auto* list = pool->ListOf(&t);
    return list ? list->despawned().size() : 0;
  }
  // Returns the oldest entry still listed as handed out. The pool owns the element, and it stays
  // valid after the flight, when it is hidden and kept for reuse.
  eng::Element* FirstOut(const eng::Template& t) const {
    auto* list = pool->ListOf(&t);
    return list && !list->spawned().empty() ? list->spawned().front().get() : nullptr;
  }
  // Whole frames for `seconds` of game time.
  void Advance(double seconds) { w.Step(static_cast<int>(seconds * 60.0 + 0.5)); }

  test::TestWorld w;
  int savedHall = 1;
  std::unique_ptr<eng::Template> food0, food1, candy, cake, coin, dish, good;
  game::AnimPool* pool = nullptr;
  eng::Element* ctrlEl = nullptr;
  FinishAnimCtrl* ctrl = nullptr;
};

TEST_F(FinishAnimCtrlTest, TheCurrentHallPicksTheFoodTemplates) {
  struct Case {
    int hall;
    size_t count;
  };
  // Halls 3 and 4 have empty lists, while 0 and 5 lie outside the four halls; all of them must end
  // with no templates and without a crash.
  for (const Case& c : {Case{1, 1}, Case{2, 2}, Case{3, 0}, Case{4, 0}, Case{0, 0}, Case{5, 0}}) {
    SCOPED_TRACE(c.hall);
    game::GlobalData::CurrentHall = c.hall;
    // A new controller is needed for each hall because the list is chosen once, at the start,
    // which the Step below triggers.
    auto* other = eng::CreateElement("Other")->AddComponent<FinishAnimCtrl>();
    other->AnimFoodObjs1 = ctrl->AnimFoodObjs1;
    other->AnimFoodObjs2 = ctrl->AnimFoodObjs2;
    other->AnimFoodObjs3 = {};
    other->AnimFoodObjs4 = {};
    w.Step();
    EXPECT_EQ(other->CutUseList.size(), c.count);
  }
  // The fixture's controller started in hall 2 and keeps that list, although CurrentHall has
  // changed since.
  EXPECT_EQ(ctrl->CutUseList.size(), 2u);
  EXPECT_EQ(ctrl->CutUseList[1].get(), food1.get());
}

TEST_F(FinishAnimCtrlTest, AServedDishLandsShowsItsMarkAndLeavesHalfASecondLater) {
  int finished = 0;
  const Vec3 start(10, 20, 0), end(300, 400, 0);
  ctrl->DoFinishAnim(1, start, end, [&] { ++finished; });
  eng::Element* item = FirstOut(*food1);
  ASSERT_NE(item, nullptr);
  EXPECT_TRUE(item->activeInHierarchy());
  ExpectNear(item->transform().position(), start);
  eng::Element* mark = item->FindChild("CorrectImg");
  ASSERT_NE(mark, nullptr);

  Advance(0.15);
  EXPECT_FALSE(mark->activeSelf()) << "the mark waits for the landing";
  // 9 + 10 = 19 frames, about 0.32 s, is just past the 0.3 s flight.
  Advance(0.17);
  ExpectNear(item->transform().position(), end);
  ExpectNear(item->transform().localScale(), Vec3(0.5f));
  EXPECT_TRUE(mark->activeInHierarchy());
  ASSERT_NE(ctrl->CorrectAnim.get(), nullptr);
  // CorrectAnim must point at the mark of the copy that landed, not at the one in the template.
  EXPECT_EQ(&ctrl->CorrectAnim->element(), mark);
  EXPECT_TRUE(ctrl->CorrectAnim->enabled()) << "the mark's tween plays";
  EXPECT_EQ(finished, 0);

  Advance(0.4);
  EXPECT_EQ(finished, 0);
  EXPECT_TRUE(item->activeSelf()) << "still shown at the order";
  // 52 frames, about 0.87 s, is past 0.3 s of flight and 0.5 s at the order. The check before it,
  // at 43 frames or 0.72 s, lies inside the wait.
  Advance(0.15);
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(item->activeSelf());
  EXPECT_EQ(Out(*food1), 0u);
  EXPECT_EQ(Free(*food1), 1u);

  // The copy is reused at full size, without the last landing's mark.
  ctrl->DoFinishAnim(1, start, end, {});
  // The same element comes out again, so its half scale and visible mark from the last landing
  // have to be reset before it flies.
  EXPECT_EQ(FirstOut(*food1), item);
  ExpectNear(item->transform().localScale(), Vec3(1));
  EXPECT_FALSE(mark->activeSelf());
  // The second flight was given an empty callback, so it must end quietly and leave the count at
  // 1.
  Advance(1.0);
  EXPECT_EQ(finished, 1);
}

TEST_F(FinishAnimCtrlTest, ThrownFoodFliesToTheHallsBin) {
  std::vector<std::string> calls;
  // The bin follows the hall passed in, 3, while the food comes from the list picked at the start,
  // for hall 2.
  ctrl->DoFinishAnim_2(
      0, {5, 5, 0}, 3, [&] { calls.push_back("play"); }, [&] { calls.push_back("finish"); });
  EXPECT_EQ(calls, std::vector<std::string>{"play"}) << "onPlay runs as the flight sets off";
  eng::Element* item = FirstOut(*food0);
  ASSERT_NE(item, nullptr);
  Advance(0.25);
  EXPECT_EQ(calls.size(), 1u);
  // 15 + 4 = 19 frames, about 0.32 s. Unlike a served dish, thrown food goes back to the pool on
  // arrival, with no half second of waiting.
  Advance(0.07);
  EXPECT_EQ(calls, (std::vector<std::string>{"play", "finish"}));
  ExpectNear(item->transform().position(), {3000, -500, 0});
  ExpectNear(item->transform().localScale(), Vec3(0.5f));
  EXPECT_FALSE(item->activeSelf());
  EXPECT_FALSE(item->FindChild("CorrectImg")->activeSelf()) << "thrown food shows no mark";
}

TEST_F(FinishAnimCtrlTest, ACopyOfBurntFoodFliesToTheBinAndIsDestroyed) {
  eng::Element* burnt = eng::CreateElement("Burnt");
  burnt->transform().set_position({70, 80, 0});
  burnt->transform().set_localScale({2, 2, 1});
  int calls = 0;
  ctrl->DoCopyAnim(burnt, 1, [&] { ++calls; });
  // The copy is a child of the controller's element and does not come from the pool, so it is
  // destroyed after the flight instead of being kept.
  ASSERT_EQ(ctrlEl->childCount(), 1u);
  // The Ref turns false once its element is destroyed, so it can be tested after the flight, where
  // a raw pointer would dangle.
  eng::Ref<eng::Element> copy(ctrlEl->GetChild(0));
  EXPECT_EQ(copy->name(), "Burnt");
  ExpectNear(copy->transform().position(), {70, 80, 0});
  Advance(0.2);
  EXPECT_TRUE(copy);
  // 12 + 4 = 16 frames, about 0.27 s: the copy must arrive between this point and the check at 0.2
  // s.
  Advance(0.07);
  EXPECT_FALSE(copy) << "destroyed when it reaches the bin";
  EXPECT_EQ(calls, 0) << "the callback is never run";
  // Only the copy moves and shrinks; the burnt item keeps its place and its scale of 2.
  ExpectNear(burnt->transform().position(), {70, 80, 0});
  ExpectNear(burnt->transform().localScale(), {2, 2, 1});
  EXPECT_EQ(pool->spawnedCount(), 0u);
}

TEST_F(FinishAnimCtrlTest, ACandyFliesForOneSecondThenTakesEffect) {
  int finished = 0;
  // Starts as true so that the check below fails unless the callback really ran and found the
  // candy still out of the pool.
  bool backInPoolAtFinish = true;
  ctrl->DoPropsAnim(0, {0, 0, 0}, {100, 200, 0}, [&] {
    ++finished;
    backInPoolAtFinish = Free(*candy) == 1;
  });
  eng::Element* item = FirstOut(*candy);
  ASSERT_NE(item, nullptr);
  // 46 frames, about 0.77 s: the candy has already shrunk to half but is still on its way, so the
  // effect must wait.
  Advance(0.77);
  ExpectNear(item->transform().localScale(), Vec3(0.5f));
  EXPECT_EQ(finished, 0);
  Advance(0.25);
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(backInPoolAtFinish) << "the effect comes before the prop goes back";
  ExpectNear(item->transform().position(), {100, 200, 0});
  EXPECT_FALSE(item->activeSelf());
  EXPECT_EQ(Free(*candy), 1u);
}

TEST_F(FinishAnimCtrlTest, DessertsFlyToEveryOrderAndTheEffectComesAtOnce) {
  const std::vector<Vec3> ends = {{100, 0, 0}, {200, 0, 0}, {300, 0, 0}};
  int finished = 0;
  ctrl->DoDessertAnim(1, 3, {0, 50, 0}, ends, [&] { ++finished; });
  // Checked before any frame has passed: the callback runs inside the call and does not wait for
  // the three flights.
  EXPECT_EQ(finished, 1);
  ASSERT_EQ(Out(*cake), 3u);
  std::vector<eng::Element*> items;
  // The pointers are collected now because the pool's list of handed-out items empties as they
  // land.
  for (const auto& r : pool->ListOf(cake.get())->spawned()) items.push_back(r.get());
  for (eng::Element* e : items) ExpectNear(e->transform().position(), {0, 50, 0});
  Advance(0.52);
  for (eng::Element* e : items) ExpectNear(e->transform().localScale(), Vec3(0.5f));
  Advance(0.25);
  for (size_t i = 0; i < items.size(); ++i) {
    // Copies are matched to orders by position, so the first one handed out must fly to the first
    // end point.
    ExpectNear(items[i]->transform().position(), ends[i]);
    EXPECT_FALSE(items[i]->activeSelf());
  }
  EXPECT_EQ(Free(*cake), 3u);
  EXPECT_EQ(finished, 1);
}

TEST_F(FinishAnimCtrlTest, MoreDessertsThanOrdersFlyOnlyToTheOrdersGiven) {
  test::LogCapture log;
  int finished = 0;
  // Four desserts for two end points: two fly, one warning is logged, and the callback still runs
  // once.
  ctrl->DoDessertAnim(1, 4, {0, 0, 0}, {{10, 0, 0}, {20, 0, 0}}, [&] { ++finished; });
  EXPECT_EQ(Out(*cake), 2u);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(log.Count(eng::LogLevel::Warning), 1);
  // No desserts and no orders is a valid call: nothing flies, but the effect still takes place.
  ctrl->DoDessertAnim(1, 0, {0, 0, 0}, {}, [&] { ++finished; });
  EXPECT_EQ(finished, 2);
  Advance(1.0);
  EXPECT_EQ(Free(*cake), 2u);
}

TEST_F(FinishAnimCtrlTest, GoalIconsJumpBesideTheOrderThenFlyToTheTopBar) {
  struct Case {
    MainGoalType type;
    bool orderLeave;
    const eng::Template* icon;  // null: nothing flies
  };
  const Case cases[] = {
      {MainGoalType::CoinNum, false, coin.get()},
      {MainGoalType::DishNum, true, dish.get()},
      {MainGoalType::GoodMood, true, good.get()},
      {MainGoalType::GoodMood, false, nullptr},
  };
  const Vec3 start(100, 100, 7), end(-400, 900, 0);
  for (const Case& c : cases) {
    // The trace number puts the goal type in the tens and orderLeave in the last digit.
    SCOPED_TRACE(static_cast<int>(c.type) * 10 + c.orderLeave);
    const size_t before = pool->spawnedCount();
    ctrl->DoMainGoalAnim(c.type, start, end, c.orderLeave);
    // GoodMood flies an icon only when the order leaves; with orderLeave false nothing may be
    // taken from the pool, then or later.
    if (!c.icon) {
      EXPECT_EQ(pool->spawnedCount(), before);
      Advance(1.0);
      EXPECT_EQ(pool->spawnedCount(), 0u);
      continue;
    }
    eng::Element* icon = FirstOut(*c.icon);
    ASSERT_NE(icon, nullptr);
    ExpectNear(icon->transform().position(), start);
    ExpectNear(icon->transform().localScale(), Vec3(1));
    Advance(0.42);
    const Vec3 landed = icon->transform().position();
    // The landing spot varies, so it is checked as a range: from (100, 100) the icon must land
    // with x from 115 to 119 and y from 95 to 119. Its z goes from 7 to 0.
    EXPECT_GE(landed.x, start.x + 15 - 0.01f);
    EXPECT_LE(landed.x, start.x + 19 + 0.01f);
    EXPECT_GE(landed.y, start.y - 5 - 0.01f);
    EXPECT_LE(landed.y, start.y + 19 + 0.01f);
    EXPECT_NEAR(landed.z, 0, 0.01f);
    EXPECT_TRUE(icon->activeSelf());
    // 25 + 27 = 52 frames, about 0.87 s, cover both the jump and the flight to the bar.
    Advance(0.45);
    ExpectNear(icon->transform().position(), end);
    EXPECT_FALSE(icon->activeSelf());
    EXPECT_EQ(Free(*c.icon), 1u);
  }
}

TEST_F(FinishAnimCtrlTest, AnUnknownGoalTypeThrowsNamingTheArgument) {
  try {
    // The cast makes a value that the enum does not name. It must throw before anything is taken
    // from the pool.
    ctrl->DoMainGoalAnim(static_cast<MainGoalType>(3), {0, 0, 0}, {0, 0, 0}, true);
    FAIL() << "no exception";
  } catch (const std::out_of_range& e) {
    EXPECT_NE(std::string(e.what()).find("mainGoalType"), std::string::npos);
  }
  EXPECT_EQ(pool->spawnedCount(), 0u);
}

TEST_F(FinishAnimCtrlTest, MissingTemplatesOrBinsAreLoggedAndTheGameGoesOn) {
  test::LogCapture log;
  std::vector<std::string> calls;
  auto note = [&](const char* what) { return [&calls, what] { calls.push_back(what); }; };
  ctrl->DoFinishAnim(7, {}, {}, note("served"));
  ctrl->DoFinishAnim(-1, {}, {}, note("served"));
  ctrl->DoFinishAnim_2(0, {}, 5, note("play"), note("binned"));
  ctrl->DoPropsAnim(2, {}, {}, note("prop"));
  ctrl->DoCopyAnim(nullptr, 1, note("copy"));
  ctrl->DoCopyAnim(ctrlEl, 0, note("copy"));
  // When nothing can fly, the callbacks run at once, so the game does not wait for a landing; the
  // thrown food runs both of its own. DoCopyAnim stays silent here too.
  EXPECT_EQ(calls, (std::vector<std::string>{"served", "served", "play", "binned", "prop"}));
  // One error for each call above: food 7, food -1, hall 5 without a bin, prop 2, a null source
  // and hall 0.
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 6);
  EXPECT_EQ(pool->spawnedCount(), 0u);

  // Without a pool nothing flies, and the order still takes its dish.
  ctrl->AnimPool = nullptr;
  ctrl->DoFinishAnim(0, {}, {}, note("served"));
  EXPECT_EQ(calls.back(), "served");
  Advance(1.0);
  // Five calls from before and one from the call without a pool: after a second of game time none
  // has run twice.
  EXPECT_EQ(calls.size(), 6u);
}

TEST_F(FinishAnimCtrlTest, ShippedFlyingItemsCarryTheirLandingMark) {
  eng::Resources::SetRoot(eng::Paths::ResourcesDir());
  const size_t dishes[] = {6, 5, 8, 10};  // food states of each hall
  for (int h = 1; h <= 4; ++h) {
    const std::string folder = "UI/Anim/Hall" + std::to_string(h);
    std::vector<std::string> names;
    std::error_code ec;
    // With ec a missing folder gives an empty listing instead of an exception, and the size check
    // below then names the folder.
    for (const auto& entry : std::filesystem::directory_iterator(eng::Paths::ResourcesDir() / folder, ec))
      names.push_back(entry.path().filename().string());
    ASSERT_EQ(names.size(), dishes[h - 1]) << folder;
    // Scene data lists them by food id, so the ids must run 0, 1, 2, ... without a gap.
    for (size_t id = 0; id < names.size(); ++id) {
      // The closing underscore makes the id match as a whole: Food1_ does not match a name that
      // starts with Food10_.
      const std::string prefix = "Food" + std::to_string(id) + "_";
      auto it = std::find_if(names.begin(), names.end(),
                             [&](const std::string& n) { return n.rfind(prefix, 0) == 0; });
      ASSERT_NE(it, names.end()) << folder << " has no " << prefix;
      SCOPED_TRACE(*it);
      // Load is given the path without the last 10 characters of the file name.
      auto* tmpl = eng::Resources::Load<eng::Template>(folder + "/" + it->substr(0, it->size() - 10));
      ASSERT_NE(tmpl, nullptr);
      eng::Element* item = eng::Instantiate(*tmpl);
      auto* image = item->GetComponent<eng::ui::Image>();
      ASSERT_NE(image, nullptr);
      // A null sprite here would mean an item that flies without a picture.
      EXPECT_NE(image->sprite.get(), nullptr);
      eng::Element* mark = item->FindChild("CorrectImg");
      ASSERT_NE(mark, nullptr);
      EXPECT_FALSE(mark->activeSelf());
      auto* tween = mark->GetComponent<game::UITweener>();
      ASSERT_NE(tween, nullptr);
      EXPECT_FALSE(tween->ignoreTimeScale) << "the mark runs on game time";
    }
  }
  // Props and goal icons need a picture too, but they show no landing mark, so none is looked for.
  for (const char* path : {"UI/Anim/Prop0_MagicCandy", "UI/Anim/Prop1_MagicCake", "UI/Anim/GoalCoin",
                           "UI/Anim/GoalDish", "UI/Anim/GoalGood"}) {
    SCOPED_TRACE(path);
    auto* tmpl = eng::Resources::Load<eng::Template>(path);
    ASSERT_NE(tmpl, nullptr);
    eng::Element* item = eng::Instantiate(*tmpl);
    auto* image = item->GetComponent<eng::ui::Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_NE(image->sprite.get(), nullptr);
  }
}

}  // namespace
