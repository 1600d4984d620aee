// The level end: which result opens, when, on game time, and how often.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Element.h"
#include "engine/World.h"
#include "gameplay/level/GameOverCtrl.h"
#include "support/TestSupport.h"

namespace {

using game::GameOverCtrl;

class LevelEndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = eng::CreateElement("GameOverCtrl");
    end_ = root_->AddComponent<GameOverCtrl>();
    end_->links.IsMainGoalFinish = [this] { return goalReached_; };
    end_->links.ShowLevelSucceedDialog = [this] { opened_.push_back("succeed"); };
    end_->links.ShowCustomerLackDialog = [this] { opened_.push_back("customerLack"); };
  }
  void Advance(double seconds) { w_.Step(static_cast<int>(seconds * 60.0 + 0.5)); }

  test::TestWorld w_;
  eng::Element* root_ = nullptr;
  GameOverCtrl* end_ = nullptr;
  bool goalReached_ = false;
  std::vector<std::string> opened_;
};

TEST_F(LevelEndTest, TheResultOpensTwoSecondsLaterByTheGoalThen) {
  struct Case {
    const char* name;
    bool goalAtCall;
    bool goalAtEnd;
    const char* dialog;
  };
  const Case cases[] = {
      {"goal reached", true, true, "succeed"},
      {"goal missed", false, false, "customerLack"},
      // The HUD is asked when the wait ends: the last flight may still add to the goal.
      {"goal reached during the wait", false, true, "succeed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    opened_.clear();
    goalReached_ = c.goalAtCall;
    end_->GameWin();
    Advance(1.9);
    EXPECT_TRUE(opened_.empty());
    goalReached_ = c.goalAtEnd;
    Advance(0.15);
    EXPECT_EQ(opened_, std::vector<std::string>{c.dialog});
    EXPECT_FALSE(end_->IsResultPending());
  }
}

TEST_F(LevelEndTest, AnEmptyLevelEndsFromItsFirstFrameAndAPauseHoldsTheWait) {
  // The slots of a level without orders call it while the scene starts, before any frame has run.
  goalReached_ = true;
  end_->GameWin();
  Advance(1.0);
  eng::Time::set_timeScale(0);
  Advance(5.0);
  EXPECT_TRUE(opened_.empty()) << "the wait is game time";
  eng::Time::set_timeScale(1);
  Advance(1.05);
  EXPECT_EQ(opened_, std::vector<std::string>{"succeed"});
}

TEST_F(LevelEndTest, ExtraCustomersLeadToASecondCheck) {
  end_->GameWin();
  Advance(2.05);
  ASSERT_EQ(opened_, std::vector<std::string>{"customerLack"});

  // Three extra customers served with the goal now reached: the last slot calls again.
  Advance(30.0);
  goalReached_ = true;
  end_->GameWin();
  Advance(2.05);
  EXPECT_EQ(opened_, (std::vector<std::string>{"customerLack", "succeed"}));
}

TEST_F(LevelEndTest, OneResultPerWait) {
  goalReached_ = true;
  end_->GameWin();
  Advance(1.0);
  end_->GameWin();  // a timed level's countdown ends while the last order's wait runs
  Advance(3.0);
  EXPECT_EQ(opened_, std::vector<std::string>{"succeed"}) << "the level is paid once";

  // A wait cut short by a deactivated scene object does not block the next call.
  opened_.clear();
  end_->GameWin();
  root_->SetActive(false);
  Advance(3.0);
  root_->SetActive(true);
  EXPECT_TRUE(opened_.empty());
  end_->GameWin();
  Advance(2.05);
  EXPECT_EQ(opened_, std::vector<std::string>{"succeed"});
}

TEST_F(LevelEndTest, WithoutItsNeighboursItLogsAndTheLevelSceneStartsWithoutComboCoins) {
  GameOverCtrl::ComboReward = 35;  // left from the previous level
  eng::Element* e = eng::CreateElement("Bare");
  auto* bare = e->AddComponent<GameOverCtrl>();
  EXPECT_EQ(GameOverCtrl::ComboReward, 0);

  test::LogCapture log;
  bare->GameWin();
  Advance(2.05);
  EXPECT_TRUE(log.Contains("main goal counts as missed"));
  EXPECT_TRUE(log.Contains("UI/Dialog/CustomerLackDialog")) << "no dialog module in this scene";
}

}  // namespace
