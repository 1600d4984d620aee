// The restaurant-1 muffin picture that follows the muffin base's upgrade level: which sheet row and entry
// name its sprite, and a picture the sheet or the atlas lacks leaving the scene's sprite in place.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/sprites/Atlas.h"
#include "data/DataController.h"
#include "data/player/GlobalData.h"
#include "engine/Element.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "gameplay/stations/MuffinImgSwitch.h"
#include "support/LevelSupport.h"
#include "support/TestSupport.h"

namespace {

using game::MuffinImgSwitch;

class MuffinImgSwitchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    player_ = std::make_unique<test::BootedPlayer>(*w_, 10101, 1);
    ASSERT_TRUE(player_->booted());
    atlas_ = eng::Resources::Load<game::Atlas>("HallOneShop");
    ASSERT_NE(atlas_, nullptr);
    // Rows of restaurant 1 whose picture entry names sprites of the atlas.
    rows_ = *player_->dc->ItemImgShowDict.find(1);
    for (auto [level, sprite] : {std::pair{1, "muffin"}, std::pair{2, "maple"}, std::pair{3, "drink"}}) {
      std::vector<std::string>& row = *rows_->find(level);
      row.resize(MuffinImgSwitch::kSpriteEntry + 1);
      row[MuffinImgSwitch::kSpriteEntry] = sprite;
    }
  }
  void TearDown() override {
    w_.reset();
    player_.reset();
  }

  // A muffin image with the scene's own sprite, then the switch.
  eng::ui::Image* MakeMuffin() {
    eng::Element* e = eng::CreateElement("Muffin", true);
    auto* image = e->AddComponent<eng::ui::Image>();
    image->sprite = atlas_->GetSprite("plate_1");
    e->AddComponent<MuffinImgSwitch>();
    return image;
  }
  void SetMuffinBaseLevel(int level) {
    std::vector<int> levels = player_->gd->GetCutHallItemLevelArr(1);
    levels[0] = level;
    player_->gd->ChangeCutHallItemLevel(1, levels);
  }

  std::unique_ptr<test::TestWorld> w_ = std::make_unique<test::TestWorld>();
  std::unique_ptr<test::BootedPlayer> player_;
  game::Atlas* atlas_ = nullptr;
  game::DataController::TextRows* rows_ = nullptr;
};

TEST_F(MuffinImgSwitchTest, ShowsThePictureOfTheMuffinBasesLevel) {
  struct Case {
    int level;
    const char* sprite;
  };
  for (const Case& c : {Case{1, "muffin"}, Case{2, "maple"}, Case{3, "drink"}, Case{0, "muffin"}}) {
    SCOPED_TRACE(c.level);
    SetMuffinBaseLevel(c.level);
    EXPECT_EQ(MakeMuffin()->sprite.get(), atlas_->GetSprite(c.sprite));
  }
}

TEST_F(MuffinImgSwitchTest, AMissingPictureKeepsTheScenesSprite) {
  SetMuffinBaseLevel(2);
  for (const char* what : {"no entry", "no such sprite"}) {
    SCOPED_TRACE(what);
    std::vector<std::string>& row = *rows_->find(2);
    if (std::string(what) == "no entry") {
      row.resize(MuffinImgSwitch::kSpriteEntry);  // as the shipped sheet's rows are
    } else {
      row.resize(MuffinImgSwitch::kSpriteEntry + 1);
      row[MuffinImgSwitch::kSpriteEntry] = "Hall1/none";
    }
    test::LogCapture log(eng::LogLevel::Warning);
    EXPECT_EQ(MakeMuffin()->sprite.get(), atlas_->GetSprite("plate_1"));
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 1);
  }
}

}  // namespace
