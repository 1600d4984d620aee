// The lock badge of a restaurant button: which state it shows for a star total and the item levels.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/player/GlobalData.h"
#include "data/player/GlobalSaveData.h"
#include "engine/Element.h"
#include "engine/Prefs.h"
#include "engine/SaveData.h"
#include "engine/Template.h"
#include "engine/ui/Text.h"
#include "screens/lobby/UnlockPro.h"
#include "support/TestSupport.h"

namespace {

using game::GlobalData;
using game::UnlockPro;

// A badge as the lobby builds it, every state object left active by the scene.
struct Badge {
  // All pointers are borrowed from the element tree and are stale once the badge's element is
  // destroyed.
  UnlockPro* pro = nullptr;
  eng::Element *up = nullptr, *fresh = nullptr, *lock = nullptr, *max = nullptr;
  eng::ui::Text* lockText = nullptr;

  // Joins the names of the active state objects, so two at once read as "up+max" and fail a
  // comparison with either name. The New object is left out, because the badge does not switch it.
  std::string Shown() const {
    std::string s;
    for (auto [e, name] : {std::pair{up, "up"}, {lock, "lock"}, {max, "max"}})
      if (e->activeSelf()) s += s.empty() ? name : std::string("+") + name;
    return s;
  }
};

// Builds the tree, then adds the component and fills its fields. The caller sets stars and item
// levels first, because enabling the root at the end makes the badge read them.
Badge MakeBadge(int hall) {
  Badge b;
  eng::Element* root = eng::CreateElement("Hall" + std::to_string(hall), true);
  root->SetActive(false);  // the scene sets the fields before the badge is enabled
  b.up = eng::CreateElement("Up", true, root);
  b.fresh = eng::CreateElement("New", true, root);
  b.lock = eng::CreateElement("Lock", true, root);
  b.lockText = eng::CreateElement("Text", true, b.lock)->AddComponent<eng::ui::Text>();
  // A marker: a badge that shows no threshold leaves it, so "-" in a test means the text was not
  // written.
  b.lockText->text = "-";
  b.max = eng::CreateElement("Max", true, root);
  b.pro = root->AddComponent<UnlockPro>();
  b.pro->hallIndex = hall;
  b.pro->upgradeObj = eng::Ref<eng::Element>(b.up);
  b.pro->newObj = eng::Ref<eng::Element>(b.fresh);
  b.pro->proObj = eng::Ref<eng::Element>(b.lock);
  b.pro->fullLevelObj = eng::Ref<eng::Element>(b.max);
  root->SetActive(true);
  return b;
}

class UnlockProTest : public ::testing::Test {
 protected:
  void SetUp() override {
    prefs_ = std::make_unique<eng::Prefs>(dir_.path() / "prefs.json");
    eng::Prefs::SetMain(prefs_.get());
    save_ = std::make_unique<eng::SaveData>(dir_.path() / "savedata.json");
    eng::SaveData::SetMain(save_.get());
    eng::Element* e = eng::CreateElement("GlobalData");
    e->AddComponent<game::GlobalSaveData>();
    gd_ = e->AddComponent<GlobalData>();
    gd_->OnInit();
  }
  void TearDown() override {
    // The world goes first, while the stores its components may use are still installed.
    world_.reset();
    eng::SaveData::SetMain(nullptr);
    eng::Prefs::SetMain(nullptr);
  }
  // Three stars per cell from 101 on, every other cell locked.
  void SetStars(int stars) {
    // Changes a copy and stores it whole through the setter.
    GlobalData::Dict d = gd_->LevelCellInfoDict();
    for (auto& [cell, v] : d) v = -1;
    // For 59 stars, cells 101 to 119 get 3 each, 57 in all, and cell 120 gets the remaining 2. For
    // 0 the loop does not run and all cells stay at -1, which must not lower the total.
    for (int c = 101; stars > 0; ++c) {
      d[c] = std::min(3, stars);
      stars -= d[c];
    }
    gd_->SetLevelCellInfoDict(d);
  }

  std::unique_ptr<test::TestWorld> world_ = std::make_unique<test::TestWorld>();
  test::TempDir dir_;
  std::unique_ptr<eng::Prefs> prefs_;
  std::unique_ptr<eng::SaveData> save_;
  GlobalData* gd_ = nullptr;
};

// The first restaurant is open from the start; the next three need 30, 60 and 120 stars, and the
// cases try one star short as well as the exact number. An open restaurant shows "max" when its
// item list is not empty and each level in it is 3, otherwise "up".
TEST_F(UnlockProTest, ShowsOneStateForStarsAndItemLevels) {
  struct Case {
    int hall, stars;
    std::vector<int> items;  // of that restaurant
    std::string shown, lockText;
  };
  const Case cases[] = {
      {3, 59, {3, 3}, "lock", "59/60"},
      {2, 29, {1, 1}, "lock", "29/30"},
      {4, 119, {1}, "lock", "119/120"},
      {2, 30, {1, 2, 3}, "up", "-"},
      {2, 30, {3, 3, 3}, "max", "-"},
      {3, 60, {0, 3, 3}, "up", "-"},  // a slot not yet on sale still waits for upgrades
      {1, 0, {1, 1, 1}, "up", "-"},
      {1, 0, {3, 3, 3}, "max", "-"},
      {1, 0, {}, "up", "-"},  // no items known is not "complete"
      {4, 120, {3, 3}, "max", "-"},
      {5, 300, {3}, "lock", "-"},  // no such restaurant: locked, and no threshold to show
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("restaurant " + std::to_string(c.hall) + ", " + std::to_string(c.stars) + " stars");
    // Set before the badge is made, since it takes the total when it is enabled.
    SetStars(c.stars);
    gd_->SetHallItemLevelDict({{c.hall, c.items}});
    Badge b = MakeBadge(c.hall);
    // One frame lets the badge run before its objects are compared.
    world_->Step();
    EXPECT_EQ(b.pro->cutOwnStarNum, c.stars);
    EXPECT_EQ(b.Shown(), c.shown);
    EXPECT_EQ(b.lockText->text, c.lockText);
    // MakeBadge left New active, and no state of the badge may change that.
    EXPECT_TRUE(b.fresh->activeSelf());
    eng::DestroyImmediate(&b.pro->element());
  }
}

TEST_F(UnlockProTest, AnswersTheUnlockRuleForEveryRestaurant) {
  SetStars(60);
  Badge b = MakeBadge(1);
  // Indexed by restaurant number. 0 and 5 lie outside the four restaurants and are refused
  // whatever the total; 4 is refused because 60 stars are short of its 120.
  const bool open60[] = {false, true, true, true, false, false};
  for (int hall = 0; hall <= 5; ++hall) EXPECT_EQ(b.pro->IsShowUnlockPro(hall), open60[hall]) << hall;
  EXPECT_TRUE(b.pro->isCutHallUnlock);
  // The total is read when the badge is enabled, not on every question.
  SetStars(0);
  EXPECT_TRUE(b.pro->IsShowUnlockPro(3));
  // Switching off and on enables the badge again, so it now takes the total of 0 and restaurant 2
  // closes.
  b.pro->element().SetActive(false);
  b.pro->element().SetActive(true);
  EXPECT_FALSE(b.pro->IsShowUnlockPro(2));
  EXPECT_TRUE(b.pro->IsShowUnlockPro(1));
}

TEST_F(UnlockProTest, WithoutPlayerStateLogsAndCountsNoStars) {
  // SetUp put GlobalData into the fixture's world, so that world has to go before the case can be
  // tried.
  world_.reset();  // a scene without the boot objects
  world_ = std::make_unique<test::TestWorld>();
  ASSERT_EQ(GlobalData::Ins(), nullptr);
  // Opened before the badges are made, because they look for the player state as soon as they are
  // enabled.
  test::LogCapture log(eng::LogLevel::Error);
  Badge two = MakeBadge(2);
  Badge one = MakeBadge(1);
  world_->Step();
  EXPECT_TRUE(log.Contains("GlobalData.Ins"));
  EXPECT_EQ(two.Shown(), "lock");
  // A missing state counts as 0 stars, and the threshold is still shown.
  EXPECT_EQ(two.lockText->text, "0/30");
  // Restaurant 1 needs no stars, and without item levels it is not taken as complete.
  EXPECT_EQ(one.Shown(), "up");
}

TEST_F(UnlockProTest, BindsFromSceneData) {
  // 31 stars are enough for restaurant 2 but not for 3, so the badge below has to show its lock.
  SetStars(31);
  // Each "ref" names the "id" of another object in the same document, so proObj with ref 5 becomes
  // the Lock element. New starts inactive here, unlike in MakeBadge, to show that the badge does
  // not switch it on either.
  const auto doc = nlohmann::json::parse(R"({ "format": 1, "root": { "id": 1, "name": "Hall3",
    "components": [ { "type": "UnlockPro", "id": 2, "fields": { "hallIndex": 3, "upgradeObj": { "ref": 3 },
      "newObj": { "ref": 4 }, "proObj": { "ref": 5 }, "fullLevelObj": { "ref": 7 } } } ],
    "children": [ { "id": 3, "name": "Up" }, { "id": 4, "name": "New", "active": false },
      { "id": 5, "name": "Lock", "children": [ { "id": 6, "name": "Text",
        "components": [ { "type": "Text", "id": 8, "fields": { "text": "" } } ] } ] },
      { "id": 7, "name": "Max" } ] } })");
  // Opened before the tree is built, so a warning about a field or reference is caught too.
  test::LogCapture log(eng::LogLevel::Warning);
  eng::Element* root = eng::InstantiateJson(doc);
  ASSERT_NE(root, nullptr);
  world_->Step();
  EXPECT_TRUE(log.Messages().empty());
  auto* pro = root->GetComponent<UnlockPro>();
  ASSERT_NE(pro, nullptr);
  EXPECT_EQ(pro->hallIndex, 3);
  EXPECT_EQ(pro->newObj.get(), root->FindChild("New"));
  EXPECT_FALSE(root->FindChild("Up")->activeSelf());
  EXPECT_FALSE(root->FindChild("Max")->activeSelf());
  EXPECT_FALSE(root->FindChild("New")->activeSelf());
  // The text starts empty in the data, so this value was written by the badge into the text below
  // its lock object.
  EXPECT_EQ(root->Find("Lock/Text")->GetComponent<eng::ui::Text>()->text, "31/60");
}

}  // namespace
