// The combo meter on the shipped tables: which hits pay which reward, when a combo lapses, what the
// circle and the bar show, and the one-off combo tip.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "data/DataController.h"
#include "data/meta/AchievementType.h"
#include "data/meta/ModAchievement.h"
#include "data/player/GlobalData.h"
#include "data/player/GlobalSaveData.h"
#include "engine/Element.h"
#include "engine/Paths.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/SaveData.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "gameplay/level/BatterControl.h"
#include "gameplay/level/GameOverCtrl.h"
#include "support/TestSupport.h"

namespace {

using game::AchievementType;
using game::BatterControl;
using game::GlobalData;

// Fixture for the combo meter tests. SetUp loads the shipped data, MakeMeter builds a meter whose
// links write into paid_ and tips_, and the tests hit it with FillBatterCircle and let game time
// pass with Advance. The hall, the level, ComboReward and the main stores are static and outlive a
// test, so they are set before it and put back after it.
class ComboTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Resources::SetRoot(eng::Paths::ResourcesDir());
    prefs_ = std::make_unique<eng::Prefs>(dir_.path() / "prefs.json");
    // SetMain gets a raw pointer while the fixture keeps ownership, so TearDown has to clear it
    // before the object dies.
    eng::Prefs::SetMain(prefs_.get());
    save_ = std::make_unique<eng::SaveData>(dir_.path() / "savedata.json");
    eng::SaveData::SetMain(save_.get());
    ASSERT_TRUE(eng::CreateElement("Data")->AddComponent<game::DataController>()->OnInit());
    eng::Element* player = eng::CreateElement("GlobalData");
    player->AddComponent<game::GlobalSaveData>();
    gd_ = player->AddComponent<GlobalData>();
    gd_->OnInit();
    achievements_ = eng::CreateElement("ModAchievement")->AddComponent<game::ModAchievement>();
    achievements_->Load();
    // Restaurant 2 pays 10, 20 and 40 in the shipped sheet (restaurant 1: 5, 10, 20).
    GlobalData::CurrentHall = 2;
    GlobalData::CurrentLevel = 20101;
    // The meter adds to this total, so a leftover from another test would break the exact sums
    // expected below.
    game::GameOverCtrl::ComboReward = 0;
  }
  void TearDown() override {
    // The world goes first, so its elements are destroyed while the main stores are still set.
    world_.reset();
    GlobalData::CurrentLevel = 0;
    GlobalData::CurrentHall = 1;
    game::GameOverCtrl::ComboReward = 0;
    eng::SaveData::SetMain(nullptr);
    eng::Prefs::SetMain(nullptr);
  }

  // The meter as the HUD carries it, started (it reads its rewards when it starts); a new one stands
  // for the next level scene.
  BatterControl* MakeMeter() {
    // Destroyed at once, so two meters never run side by side. paid_ and tips_ are not cleared:
    // they collect over all the meters of a test.
    if (meter_) eng::DestroyImmediate(meter_);
    eng::Element* root = meter_ = eng::CreateElement("Batter");
    circle_ = AddImage(root, "Circle");
    bar_ = AddImage(root, "Bar");
    bar_->transform().set_position({120, -40, 0});
    auto* m = root->AddComponent<BatterControl>();
    m->batterCircle = circle_;
    m->batterHorizontal = bar_;
    m->links.SetMainGoalCoinType = [this](int coins) { paid_.push_back(coins); };
    m->links.DoGoodModeTu = [this](int type, const eng::Vec3& pos, BatterControl::Action finish) {
      tips_.push_back({type, pos, std::move(finish)});
    };
    // The images and links are set by now, so the component finds them when this frame starts it.
    world_->Step();
    return m;
  }
  static eng::ui::Image* AddImage(eng::Element* parent, const char* name) {
    auto* img = eng::CreateElement(name, true, parent)->AddComponent<eng::ui::Image>();
    img->type = eng::ui::Image::Type::Filled;
    img->fillAmount = 0;
    return img;
  }
  // Turns seconds into frames at 60 a second. Adding 0.5 rounds to the nearest frame, so a product
  // just below a whole number does not lose one: 1.7 s is 102 frames.
  void Advance(double seconds) { world_->Step(static_cast<int>(seconds * 60.0 + 0.5)); }
  int Achieved(AchievementType type) { return achievements_->GetInfo(type)->Progress; }

  // A tip as the meter asked for it. finish is kept uncalled, so the test decides when the player
  // closes the tip.
  struct Tip {
    int type;
    eng::Vec3 pos;
    BatterControl::Action finish;
  };

  std::unique_ptr<test::TestWorld> world_ = std::make_unique<test::TestWorld>();
  // Declared before the two stores, so it is destroyed after them and their directory outlasts
  // them.
  test::TempDir dir_;
  std::unique_ptr<eng::Prefs> prefs_;
  std::unique_ptr<eng::SaveData> save_;
  GlobalData* gd_ = nullptr;
  game::ModAchievement* achievements_ = nullptr;
  eng::Element* meter_ = nullptr;
  eng::ui::Image* circle_ = nullptr;
  eng::ui::Image* bar_ = nullptr;
  std::vector<int> paid_;
  std::vector<Tip> tips_;
};

TEST_F(ComboTest, ThreeDishesASecondApartPayTheFirstRewardOnTheThird) {
  BatterControl& m = *MakeMeter();
  EXPECT_EQ(m.comboRewardArr, (std::array<int, 3>{10, 20, 40}));

  m.FillBatterCircle();
  Advance(0.35);
  // Of the 0.35 s, 0.2 s went into the refill and 0.15 s into the 3 s drain, which leaves 0.95.
  // The tolerance of 0.01 is 0.03 s of drain, just under two frames.
  EXPECT_NEAR(circle_->fillAmount, 1.f - 0.15f / 3.f, 0.01f) << "refilled in 0.2 s, then draining";
  EXPECT_FLOAT_EQ(bar_->fillAmount, 0.2f);
  Advance(0.65);
  m.FillBatterCircle();
  EXPECT_TRUE(paid_.empty());
  Advance(1.0);
  m.FillBatterCircle();
  Advance(0.35);
  EXPECT_EQ(paid_, std::vector<int>{10});
  EXPECT_EQ(m.CutHitCount, 3);
  EXPECT_FLOAT_EQ(bar_->fillAmount, 0.6f);
  EXPECT_EQ(game::GameOverCtrl::ComboReward, 10) << "kept for the success dialog";
  EXPECT_EQ(Achieved(AchievementType::GetThreeCombos), 1);
  EXPECT_EQ(Achieved(AchievementType::GainfourCombos), 0);
}

// Hits 3, 4 and 5 pay 10, 20 and 40. Hit 6 counts as 1 again, hits 8, 9 and 10 pay the same three,
// and hit 11 starts a third round. The total is 2 * 70 = 140.
TEST_F(ComboTest, ElevenQuickDishesPayTheRewardsTwiceAndRestartTheBarAfterFive) {
  BatterControl& m = *MakeMeter();
  std::vector<int> counts;
  std::vector<float> bars;
  for (int hit = 1; hit <= 11; ++hit) {
    m.FillBatterCircle();
    // Longer than the 0.2 s refill, so the bar has settled, and far inside the window, so the
    // combo never lapses.
    Advance(0.5);
    counts.push_back(m.CutHitCount);
    bars.push_back(bar_->fillAmount);
  }
  EXPECT_EQ(paid_, (std::vector<int>{10, 20, 40, 10, 20, 40}));
  EXPECT_EQ(counts, (std::vector<int>{1, 2, 3, 4, 5, 1, 2, 3, 4, 5, 1}));
  EXPECT_FLOAT_EQ(bars[5], 0.2f) << "one step after the sixth hit";
  EXPECT_FLOAT_EQ(bars[10], 0.2f) << "one step after the eleventh hit";
  EXPECT_EQ(game::GameOverCtrl::ComboReward, 140);
  for (AchievementType t :
       {AchievementType::GetThreeCombos, AchievementType::GainfourCombos, AchievementType::GetFiveCombos})
    EXPECT_EQ(Achieved(t), 2) << static_cast<int>(t);
}

TEST_F(ComboTest, AHitKeepsTheComboOnlyWhileTheWindowIsOpen) {
  struct Case {
    double gap;      // seconds between the two hits
    int countAfter;  // hits of the combo once the second hit has settled
  };
  // The window is the 0.2 s refill plus the 3 s drain. A hit late in the drain keeps the combo even
  // though the old drain runs out during its refill.
  for (const Case c : {Case{1.0, 2}, Case{2.95, 2}, Case{3.1, 2}, Case{4.0, 1}}) {
    SCOPED_TRACE(c.gap);
    // A new meter for each case, so no hits carry over from the one before.
    BatterControl& m = *MakeMeter();
    m.FillBatterCircle();
    Advance(c.gap);
    m.FillBatterCircle();
    // Reaches past the second refill. With the 3.1 s gap it also passes 3.2 s, where the first
    // drain would have ended, and the count must still be 2.
    Advance(0.3);
    EXPECT_EQ(m.CutHitCount, c.countAfter);
    EXPECT_TRUE(m.isGTCdTime);
    EXPECT_FLOAT_EQ(bar_->fillAmount, 0.2f * c.countAfter);
  }
}

TEST_F(ComboTest, ALapsedComboEmptiesTheMeterAndAPausedGameHoldsIt) {
  BatterControl& m = *MakeMeter();
  // Two hits in the same frame both count.
  m.FillBatterCircle();
  m.FillBatterCircle();
  Advance(1.7);  // refilled, then halfway through the 3 s drain
  EXPECT_NEAR(circle_->fillAmount, 0.5f, 0.02f);
  eng::Time::set_timeScale(0);  // a dialog holds the level
  // Far longer than the whole window, so a meter running on unscaled time would have lapsed here.
  Advance(10.0);
  eng::Time::set_timeScale(1);
  EXPECT_EQ(m.CutHitCount, 2) << "the window runs on game time";
  EXPECT_NEAR(circle_->fillAmount, 0.5f, 0.02f);

  // 1.5 s of the drain were left before the pause; the extra 0.1 s takes the meter past its end.
  Advance(1.6);
  EXPECT_EQ(m.CutHitCount, 0);
  EXPECT_FALSE(m.isGTCdTime);
  EXPECT_FLOAT_EQ(bar_->fillAmount, 0.f);
  EXPECT_FLOAT_EQ(circle_->fillAmount, 0.f);

  m.FillBatterCircle();
  Advance(0.5);
  EXPECT_EQ(m.CutHitCount, 1) << "a new combo";
  EXPECT_TRUE(paid_.empty());
}

TEST_F(ComboTest, TheComboTipShowsOnlyInItsLevelAndOncePerPlayer) {
  game::GlobalSaveData& flags = *gd_->saveData;

  GlobalData::CurrentLevel = 10701;
  {
    BatterControl& m = *MakeMeter();
    m.FillBatterCircle();
    EXPECT_TRUE(tips_.empty()) << "another level";
  }

  GlobalData::CurrentLevel = BatterControl::kComboTipLevel;
  BatterControl& m = *MakeMeter();
  m.FillBatterCircle();
  m.FillBatterCircle();  // the tip is still open: no second one
  ASSERT_EQ(tips_.size(), 1u);
  EXPECT_EQ(tips_[0].type, 7);
  EXPECT_EQ(tips_[0].pos, eng::Vec3(120, -40, 0)) << "at the combo bar";
  EXPECT_FALSE(flags.IsFinishComboTu()) << "done only when the player closes it";
  // Stands for the player closing the tip, which sets the saved flag.
  tips_[0].finish();
  EXPECT_TRUE(flags.IsFinishComboTu());

  // Same level, new meter: tips_ still holds one entry because the flag now blocks the tip.
  BatterControl& again = *MakeMeter();
  again.FillBatterCircle();
  EXPECT_EQ(tips_.size(), 1u);
}

}  // namespace
