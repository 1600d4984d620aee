// The customers: when they come in, where they go, which slot they open with which order, how they
// leave, and that no figure or counter position is ever lost. The world steps fixed frames of game time.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/util/Config.h"
#include "data/player/GlobalData.h"
#include "data/player/GlobalSaveData.h"
#include "engine/Element.h"
#include "engine/Paths.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/SaveData.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/ui/Image.h"
#include "gameplay/orders/OrdersGenerator.h"
#include "gameplay/roles/OrderCanvas.h"
#include "gameplay/roles/RoleAnimControl.h"
#include "gameplay/roles/RoleGenerator.h"
#include "gameplay/roles/RoleModel.h"
#include "support/TestSupport.h"

namespace customers_test {

// A HUD answering the two calls the customers make, by name.
class Hud : public eng::Behaviour {
 public:
  ENG_OBJECT(Hud, eng::Behaviour)
  int inits = 0;
  int customersLeft = 0;
  void OnInit() { ++inits; }
  void SetCutLeftPersonNum() { ++customersLeft; }
};

}  // namespace customers_test

// The HUD is called by method name, so these strings are what connects a call to its counter.
// Renaming one without its caller would leave the counter at 0.
ENG_REGISTER(customers_test::Hud, "CustomersTest.Hud") {
  t.Method("OnInit", &customers_test::Hud::OnInit)
      .Method("SetCutLeftPersonNum", &customers_test::Hud::SetCutLeftPersonNum);
}

namespace {

using eng::Vec3;
using game::Order;
using game::OrderRef;
using game::RoleGenerator;
using game::RoleModel;

// The element faces by these Euler angles (compared as rotations, which have many Euler spellings).
void ExpectFacing(const eng::Element& e, const Vec3& euler) {
  // A quaternion and its negative are the same rotation, so the sign of the dot product is
  // dropped. The value is the cosine of half the angle between the two, and 0.999 lets through
  // about 5 degrees.
  const float dot = glm::dot(e.transform().localRotation(), eng::QuatFromEuler(euler));
  EXPECT_NEAR(std::abs(dot), 1.f, 1e-3f) << e.name();
}

// The tolerance holds for each axis on its own, not for the distance between the points.
void ExpectNear(const Vec3& a, const Vec3& b, float eps = 0.5f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

// Fixture for the customer tests. Build wires a small room with a canvas, an order list and a
// generator, Advance lets game time pass, and the results are read from shown, the HUD's counters
// and the generator's own collections. Positions are keyed from 0 and slots from 1, so position k
// belongs to slot k + 1.
class CustomersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Resources::SetRoot(eng::Paths::ResourcesDir());
    // The same seed for every test makes the random choices repeat from run to run. The checks
    // still accept either entry side and whichever free position was picked.
    eng::Random::Seed(7);
    // Both flags are static and hold customers back, so one left on by another test would stop the
    // arrivals here.
    game::GlobalData::IsRunningGuidance = false;
    game::GlobalData::IsRunSpeGuidance = false;
  }
  void TearDown() override {
    game::GlobalData::IsRunningGuidance = false;
    game::GlobalData::IsRunSpeGuidance = false;
    world_.reset();
    eng::SaveData::SetMain(nullptr);
    eng::Prefs::SetMain(nullptr);
  }

  // A room with `positions` counter marks 200 apart along y = 300, entry points at x = -700 and 700,
  // six figures and `orders` orders [1], [2], ...; the generator's element sits off the origin so that
  // its space differs from the world's.
  void Build(int positions, int orders) {
    eng::Element* room = eng::CreateElement("Room");
    room->transform().set_position({500, 1000, 0});

    eng::Element* canvasEl = eng::CreateElement("OrderCanvas", false, room);
    eng::Element* marks = eng::CreateElement("RolesPos", false, canvasEl);
    for (int k = 0; k < positions; ++k)
      eng::CreateElement("Pos" + std::to_string(k), false, marks)
          ->transform()
          .set_localPosition({-300.f + 200.f * k, 300, 5});
    hud = eng::CreateElement("TopBar", false, canvasEl)->AddComponent<customers_test::Hud>();
    canvasEl->SetActive(false);  // the canvas reads its marks when it is created
    canvas = canvasEl->AddComponent<game::OrderCanvas>();
    canvas->RolesPos = marks;
    canvas->TopBar = hud;
    // The canvas comes alive here, with its marks and HUD already assigned.
    canvasEl->SetActive(true);

    og = eng::CreateElement("OrdersGenerator", false, room)->AddComponent<game::OrdersGenerator>();
    for (int i = 1; i <= orders; ++i) og->orderArrList.push_back(std::make_shared<const Order>(Order{i}));

    eng::Element* genEl = eng::CreateElement("RoleGenerator", false, room);
    // The figures are made before the entry points, the same child order that the template test at
    // the end expects of the shipped asset.
    for (int m = 0; m < RoleGenerator::kModelCount; ++m) {
      eng::Element* model = eng::CreateElement("Role" + std::to_string(m), false, genEl);
      model->AddComponent<RoleModel>();
      eng::CreateElement("Walk", false, model);
      eng::CreateElement("Idle", false, model);
      // Keeps hold of all six figures, so a test can also find one that the generator holds
      // neither as idle nor at a position.
      models.push_back(model);
    }
    eng::Element* left = eng::CreateElement("LeftPos", false, genEl);
    left->transform().set_localPosition({-700, 0, 0});
    eng::Element* right = eng::CreateElement("RightPos", false, genEl);
    right->transform().set_localPosition({700, 0, 0});
    gen = genEl->AddComponent<RoleGenerator>();
    gen->orderCanvas = canvas;
    gen->ordersGenerator = og;
    gen->leftPos = left;
    gen->rightPos = right;
    // These are the directions for coming in. A customer leaving by the left faces 180 and one
    // leaving by the right faces 0, the reverse of its entry.
    gen->leftDir = {0, 0, 0};
    gen->rightDir = {0, 180, 0};
    gen->links.ShowOrderContent = [this](int fsmId, const OrderRef& order) {
      // A null order is recorded as an empty one, so the arrival still counts in shown.
      shown.emplace_back(fsmId, order ? *order : Order{});
    };
    gen->links.StartTuorial = [this] { ++tutorials; };
    // Comes last because the arrival times run from here: the first attempt is 1 s later and needs
    // the orders, links and entry points in place.
    gen->OnInit();
  }

  void Advance(double seconds) { w().Step(static_cast<int>(seconds * 60.0 + 0.5)); }
  test::TestWorld& w() { return *world_; }
  // The time a customer takes to walk in or out, read from the game's config so that the waits
  // follow it.
  static float Walk() { return game::Config::Ins()->CustomerComeInTime; }

  // Counts a figure walking out as well, which CutRolesDict no longer does.
  int Visible() const {
    return static_cast<int>(
        std::count_if(models.begin(), models.end(), [](eng::Element* m) { return m->activeSelf(); }));
  }
  // Every figure is idle, at a position or walking out; none twice, none lost.
  void ExpectEveryFigureAccounted(int walkingOut = 0) {
    // insert fails on a figure already seen, which catches one listed twice or in both
    // collections. The sum then catches a lost one: with one customer leaving, 2 idle + 3 in the
    // dictionary + 1 walking out = 6.
    std::set<eng::Element*> seen;
    for (auto& r : gen->RolesList) {
      EXPECT_TRUE(seen.insert(r.get()).second);
      EXPECT_FALSE(r->activeSelf()) << "an idle figure is hidden";
    }
    for (auto& [key, r] : gen->CutRolesDict) EXPECT_TRUE(seen.insert(r.get()).second);
    EXPECT_EQ(seen.size() + static_cast<size_t>(walkingOut), models.size());
  }
  // Takes a position key, one less than the slot id, and gives null when nobody holds that
  // position.
  eng::Element* At(int key) const {
    auto it = gen->CutRolesDict.find(key);
    return it == gen->CutRolesDict.end() ? nullptr : it->second.get();
  }
  // The slot of the first (or the latest) customer to arrive closes: its position is free and the
  // customer leaves.
  int CloseShown(bool latest = false) {
    // shown is never shortened, so a second call without latest would pick the slot that was
    // closed before.
    const int fsmId = latest ? shown.back().first : shown.front().first;
    gen->UpdateDynRolesPosDictKeyList(fsmId);
    gen->CallSomeOneLeave(fsmId);
    return fsmId;
  }
  // The key doubles as the child index of the mark.
  eng::Vec3 MarkWorld(int key) const {
    return canvas->RolesPos->GetChild(static_cast<size_t>(key))->transform().position();
  }

  std::unique_ptr<test::TestWorld> world_ = std::make_unique<test::TestWorld>();
  game::OrderCanvas* canvas = nullptr;
  customers_test::Hud* hud = nullptr;
  game::OrdersGenerator* og = nullptr;
  RoleGenerator* gen = nullptr;
  std::vector<eng::Element*> models;
  // Slot id and order of each arrival, oldest first.
  std::vector<std::pair<int, Order>> shown;
  int tutorials = 0;
};

// The waits stop 0.1 s before and after the attempts at 1, 7 and 13 s, so an arrival that is early
// or late by more than that fails.
TEST_F(CustomersTest, CustomersComeInAtOneSevenAndThirteenSecondsAndOpenTheirOwnSlot) {
  Build(4, 10);
  Advance(0.9);
  EXPECT_EQ(Visible(), 0);
  Advance(0.2);  // 1.1 s
  ASSERT_EQ(Visible(), 1);
  ASSERT_EQ(gen->CutRolesDict.size(), 1u);
  const auto [key, model] = *gen->CutRolesDict.begin();
  // It sets off from an entry point facing into the room, walking.
  const float startX = model->transform().localPosition().x;
  // Either side may have been picked, hence the absolute value. The customer has already walked
  // for about 0.1 s, hence the slack of 40.
  EXPECT_NEAR(std::abs(startX), 700, 40);
  ExpectFacing(*model, startX < 0 ? Vec3(0, 0, 0) : Vec3(0, 180, 0));
  EXPECT_TRUE(model->FindChild("Walk")->activeSelf());
  EXPECT_FALSE(model->FindChild("Idle")->activeSelf());
  EXPECT_EQ(og->GetCutOrderNum(), 9) << "the order is taken when the customer sets off";

  Advance(5.8);  // 6.9 s: arrived at 5 s, nobody else yet
  EXPECT_EQ(Visible(), 1);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].first, key + 1) << "position k opens slot k + 1";
  EXPECT_EQ(hud->customersLeft, 1);
  EXPECT_EQ(model->GetComponent<RoleModel>()->CurrentState(), RoleModel::kIdle);
  // At the counter it faces this way whichever side it came from.
  ExpectFacing(*model, {0, 180, 0});
  // It stands on its mark, in the plane of the room.
  Vec3 expected = MarkWorld(key);
  // The marks lie at z = 5 and the generator at z = 0, which is more than the 0.5 allowed, so the
  // expected depth comes from the figure's parent.
  expected.z = model->transform().parent()->position().z;
  ExpectNear(model->transform().position(), expected);
  // No guidance is running, so an arrival must not start the tutorial.
  EXPECT_EQ(tutorials, 0);

  Advance(0.2);  // 7.1 s
  EXPECT_EQ(Visible(), 2);
  Advance(5.8);  // 12.9 s
  EXPECT_EQ(Visible(), 2);
  Advance(0.2);  // 13.1 s
  EXPECT_EQ(Visible(), 3);
  Advance(20);
  // Every order taken so far went to one slot, and the four positions are distinct.
  std::set<int> slots;
  for (auto& [fsmId, order] : shown) EXPECT_TRUE(slots.insert(fsmId).second);
  EXPECT_TRUE(std::all_of(slots.begin(), slots.end(), [](int id) { return id >= 1 && id <= 4; }));
  ExpectEveryFigureAccounted();
}

// Five positions and 20 orders leave the figures as the limit. Attempts at 1, 7, 13 and 19 s bring
// four customers; later ones find two of the six idle and send nobody, but the arrivals go on.
TEST_F(CustomersTest, NoMoreThanFourFiguresAreOutAndALeaverBringsTheNextWhenOut) {
  Build(5, 20);
  Advance(40);
  EXPECT_EQ(gen->CutRolesDict.size(), 4u) << "three figures must stay idle";
  EXPECT_EQ(gen->RolesList.size(), 2u);
  EXPECT_EQ(gen->DynRolesPosDictKeyList.size(), 1u);
  EXPECT_TRUE(gen->IsGenerating()) << "a position is free and orders remain";
  ASSERT_EQ(shown.size(), 4u);

  const int fsmId = CloseShown();
  eng::Element* leaver = nullptr;
  // A leaver drops out of CutRolesDict at once and joins RolesList only when it is out, so it is
  // the visible figure missing from the dictionary.
  for (eng::Element* m : models)
    if (m->activeSelf() && std::none_of(gen->CutRolesDict.begin(), gen->CutRolesDict.end(),
                                        [m](auto& e) { return e.second.get() == m; }))
      leaver = m;
  ASSERT_NE(leaver, nullptr);
  EXPECT_EQ(leaver->GetComponent<RoleModel>()->CurrentState(), RoleModel::kWalk);
  ExpectEveryFigureAccounted(1);

  // The arrival attempts during the walk out find only two idle figures.
  Advance(Walk() - 0.1);
  EXPECT_EQ(gen->CutRolesDict.size(), 3u);
  const float exitX = leaver->transform().localPosition().x;
  // Almost at the entry point, 700 from the middle, so it is walking out and not standing still.
  EXPECT_GT(std::abs(exitX), 600);
  ExpectFacing(*leaver, exitX < 0 ? Vec3(0, 180, 0) : Vec3(0, 0, 0));
  Advance(0.2);  // out: idle again, and the next one sets off at once
  // The returned figure makes three idle again, which is enough for one more to set off: back to
  // four out and two idle.
  EXPECT_EQ(gen->CutRolesDict.size(), 4u);
  ExpectEveryFigureAccounted();
  Advance(Walk());
  ASSERT_EQ(shown.size(), 5u);
  const auto& free = gen->DynRolesPosDictKeyList;
  // Two positions were free when the new customer set off, the one just freed and one nobody had
  // used. The random choice may take either, so both outcomes pass.
  EXPECT_TRUE(At(fsmId - 1) || std::find(free.begin(), free.end(), fsmId - 1) != free.end())
      << "the freed position is taken again or still free";
}

// Two positions with orders to spare. The attempts at 1 and 7 s fill the counter and the one at 13
// s stops the arrivals, so from then on a customer comes only in place of a leaver.
TEST_F(CustomersTest, AFullCounterStopsTheArrivalsAndEachLeaverBringsTheNext) {
  Build(2, 5);
  Advance(14);
  EXPECT_EQ(gen->CutRolesDict.size(), 2u);
  EXPECT_FALSE(gen->IsGenerating()) << "the 13 s attempt found the counter full";
  EXPECT_EQ(gen->RolesList.size(), 4u) << "the attempt that stopped took no figure";
  ExpectEveryFigureAccounted();

  // A slot reported free twice, and a slot without a position, change nothing.
  gen->UpdateDynRolesPosDictKeyList(shown[0].first);
  gen->UpdateDynRolesPosDictKeyList(shown[0].first);
  // Slot 9 would be position 8, and this room has positions 0 and 1.
  gen->UpdateDynRolesPosDictKeyList(9);
  EXPECT_EQ(gen->DynRolesPosDictKeyList.size(), 1u);
  const int freed = shown[0].first;
  gen->CallSomeOneLeave(freed);
  Advance(Walk() + 0.1);
  EXPECT_EQ(gen->CutRolesDict.size(), 2u) << "the next one came in when the last one was out";
  EXPECT_TRUE(gen->DynRolesPosDictKeyList.empty());
  Advance(Walk());
  ASSERT_EQ(shown.size(), 3u);
  // The freed position was the only one open, so the third customer must open the same slot.
  EXPECT_EQ(shown[2].first, freed);
  // Bringing in a successor does not switch the timed arrivals back on.
  EXPECT_FALSE(gen->IsGenerating());
}

// Two orders for four positions: the attempts at 1 and 7 s use them up and the one at 13 s stops
// the arrivals, leaving 4 - 2 = 2 positions free.
TEST_F(CustomersTest, TheEndOfTheListStopsArrivalsWithoutHoldingAPositionAndARestartResumesThem) {
  Build(4, 2);
  Advance(14);
  EXPECT_EQ(shown.size(), 2u);
  EXPECT_FALSE(gen->IsGenerating());
  EXPECT_EQ(gen->DynRolesPosDictKeyList.size(), 2u) << "no position is taken by nobody";
  EXPECT_EQ(gen->RolesList.size(), 4u);

  // A leaver with no orders left brings nobody.
  CloseShown();
  Advance(Walk() + 0.1);
  EXPECT_EQ(gen->CutRolesDict.size(), 1u);
  ExpectEveryFigureAccounted();

  // Extra customers restart the arrivals, the first 1 s later.
  for (int i = 0; i < 3; ++i) og->orderArrList.push_back(std::make_shared<const Order>(Order{7}));
  gen->StartGenerateRoleAndOrder();
  // If both starts ran side by side, two customers would set off after 1 s and the count below
  // would be 3 instead of 2.
  gen->StartGenerateRoleAndOrder();  // a second start replaces the first
  Advance(0.9);
  EXPECT_EQ(gen->CutRolesDict.size(), 1u);
  Advance(0.2);
  EXPECT_EQ(gen->CutRolesDict.size(), 2u);
  // 7.1 s after the restart, just past its second attempt. Three orders were added, but two
  // attempts bring two customers: 1 + 2 = 3.
  Advance(6);
  EXPECT_EQ(gen->CutRolesDict.size(), 3u) << "one arrival per attempt";
}

TEST_F(CustomersTest, AnEmptyOrderSendsNobodyAndLosesNothing) {
  Build(3, 0);
  // An order with nothing in it, which is not the same as an empty list: the attempt finds an
  // entry and has to turn it down.
  og->orderArrList.push_back(std::make_shared<const Order>(Order{}));
  test::LogCapture logs;
  Advance(1.1);
  EXPECT_TRUE(logs.Contains("empty order"));
  EXPECT_EQ(Visible(), 0);
  // Neither a position nor a figure may stay reserved for the customer who was not sent.
  EXPECT_EQ(gen->DynRolesPosDictKeyList.size(), 3u);
  ExpectEveryFigureAccounted();
  Advance(10);
  EXPECT_TRUE(shown.empty());
}

TEST_F(CustomersTest, GuidancesHoldCustomersBack) {
  // The first-run tutorial needs the player state, unfinished.
  test::TempDir dir;
  auto prefs = std::make_unique<eng::Prefs>(dir.path() / "prefs.json");
  eng::Prefs::SetMain(prefs.get());
  auto save = std::make_unique<eng::SaveData>(dir.path() / "savedata.json");
  eng::SaveData::SetMain(save.get());
  eng::Element* player = eng::CreateElement("GlobalData");
  player->AddComponent<game::GlobalSaveData>();
  auto* gd = player->AddComponent<game::GlobalData>();
  gd->OnInit();
  // Unfinished is what makes an arrival start the tutorial; the end of the test turns this round.
  gd->SetIsFinishGuidance(false);

  // Set before Build, since the generator begins its arrivals there.
  game::GlobalData::IsRunningGuidance = true;
  Build(3, 5);
  // Time for several attempts, with orders, positions and idle figures to spare, so the guidance
  // alone keeps the count at one.
  Advance(30);
  EXPECT_EQ(gen->CutRolesDict.size(), 1u) << "one customer at a time";
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(tutorials, 1) << "the arrival starts the restaurant tutorial";

  CloseShown();
  Advance(Walk() - 0.1);
  EXPECT_TRUE(gen->CutRolesDict.empty()) << "not while the first is still in the room";
  Advance(0.2);
  EXPECT_EQ(gen->CutRolesDict.size(), 1u);

  // A special guidance holds everyone back, a leaver's successor included.
  game::GlobalData::IsRunSpeGuidance = true;
  Advance(Walk() + 0.1);
  ASSERT_EQ(shown.size(), 2u);
  // The first slot is closed already, so the latest arrival is the one to send away.
  CloseShown(true);
  Advance(20);
  EXPECT_TRUE(gen->CutRolesDict.empty());
  EXPECT_EQ(shown.size(), 2u);
  game::GlobalData::IsRunSpeGuidance = false;
  game::GlobalData::IsRunningGuidance = false;
  gd->SetIsFinishGuidance(true);
  gen->StartGenerateRoleAndOrder();
  // The first attempt comes 1 s after the restart and the second after 7 s. Waiting 4 s plus the
  // walk therefore sees exactly one more arrival.
  Advance(4 + Walk());
  EXPECT_EQ(shown.size(), 3u);
  EXPECT_EQ(tutorials, 2) << "the tutorial starts only while it is unfinished";
}

TEST_F(CustomersTest, TheCanvasInitialisesTheHudAndFollowsItsMarks) {
  Build(2, 0);
  // Build does not initialise the HUD, so the single count comes from this call.
  canvas->OnInit();
  EXPECT_EQ(hud->inits, 1);
  // The canvas is laid out after it is created: the marks' present place counts.
  eng::Element* mark = canvas->RolesPos->GetChild(1);
  // Mark 1 was created at (400, 1300): the room's (500, 1000) plus (-100, 300). A canvas that kept
  // the places from its creation would still answer with that.
  mark->transform().set_position({42, 43, 0});
  ExpectNear(canvas->RolePosition(1), {42, 43, 0});
  ExpectNear(canvas->RolesPosDict.at(1), {42, 43, 0});
  canvas->TopBar = nullptr;
  test::LogCapture logs;
  // Without a HUD the call reports failure and logs one warning instead of crashing.
  EXPECT_FALSE(canvas->CallTopBar("OnInit"));
  EXPECT_EQ(logs.Count(eng::LogLevel::Warning), 1);
}

// One round is 5 s to the mark, 5 s back and a 1 s pause. The second visit to the mark therefore
// falls at 11 + 5 = 16 s.
TEST(LobbyWalkerTest, WalksToItsMarkAndBackEveryElevenSeconds) {
  test::TestWorld w;
  eng::Element* mark = eng::CreateElement("Mark");
  mark->transform().set_position({300, 100, 0});
  // The hook is static and captures a mark of this world, so it is cleared at the end of the test.
  // It answers index 2 alone, so a walker asking for another index gets no mark.
  game::RoleAnimControl::LobbyScenePos = [mark](int i) -> const eng::Element* {
    return i == 2 ? mark : nullptr;
  };
  eng::Element* parent = eng::CreateElement("Lobby");
  // With the parent off the origin, the mark is at (300, 100) in the world but (200, 100) in the
  // walker's space, so mixing the two up shows.
  parent->transform().set_position({100, 0, 0});
  eng::Element* walker = eng::CreateElement("Walker", false, parent);
  walker->AddComponent<RoleModel>();
  eng::CreateElement("Walk", false, walker);
  eng::CreateElement("Idle", false, walker);
  // Set before the first step, which starts the walker.
  walker->AddComponent<game::RoleAnimControl>()->endPosIndex = 2;
  auto at = [&](double t, Vec3 where) {
    SCOPED_TRACE(t);
    ExpectNear(walker->transform().position(), where, 1.f);
  };
  w.Step();  // starts
  EXPECT_EQ(walker->GetComponent<RoleModel>()->CurrentState(), RoleModel::kWalk);
  w.Step(300);
  at(5, {300, 100, 0});
  w.Step(300);
  at(10, {100, 0, 0});
  // 60 frames of pause, then 300 frames of walking.
  w.Step(60 + 300);
  at(16, {300, 100, 0});
  game::RoleAnimControl::LobbyScenePos = nullptr;
}

// Checks the shipped asset against the layout the generator works with: children 0 to 5 are the
// figures, 6 and 7 the left and right entry points, hence at least 8 children.
TEST(CustomerAssetsTest, TheGeneratorTemplateHasSixDrawnFiguresThenItsEntryPoints) {
  test::TestWorld w;
  eng::Resources::SetRoot(eng::Paths::ResourcesDir());
  auto* tmpl = eng::Resources::Load<eng::Template>("Roles/RoleGenerator");
  ASSERT_NE(tmpl, nullptr);
  eng::Element* root = eng::Instantiate(*tmpl);
  auto* gen = root->GetComponent<RoleGenerator>();
  ASSERT_NE(gen, nullptr);
  ASSERT_GE(root->childCount(), 8u);
  for (size_t i = 0; i < RoleGenerator::kModelCount; ++i) {
    eng::Element* figure = root->GetChild(i);
    SCOPED_TRACE(figure->name());
    ASSERT_NE(figure->GetComponent<RoleModel>(), nullptr);
    // A figure shows one of these children at a time, so both need a picture of their own or it
    // would vanish when it changes state.
    for (const char* state : {"Walk", "Idle"}) {
      eng::Element* child = figure->FindChild(state);
      ASSERT_NE(child, nullptr);
      auto* image = child->GetComponent<eng::ui::Image>();
      ASSERT_NE(image, nullptr);
      EXPECT_NE(image->sprite.get(), nullptr);
    }
  }
  // The references must point into this instance and not at other elements, or customers would set
  // off from the wrong place.
  EXPECT_EQ(gen->leftPos.get(), root->GetChild(6));
  EXPECT_EQ(gen->rightPos.get(), root->GetChild(7));
  for (int n = 1; n <= 6; ++n)
    EXPECT_NE(eng::Resources::Load<eng::Template>("Roles/Role" + std::to_string(n)), nullptr) << n;
}

}  // namespace
