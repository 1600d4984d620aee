// The shipped dish icons: the asset holder "UIAssetLoad" lists one drawable template per dish of every
// restaurant, in food-state order, and the pictures the screens fly or show.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "core/util/UIAssetLoad.h"
#include "data/player/FoodStateTables.h"
#include "engine/Element.h"
#include "engine/Paths.h"
#include "engine/Resources.h"
#include "engine/Template.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "support/TestSupport.h"

namespace {

using game::UIAssetLoad;

class DishAssetsTest : public ::testing::Test {
 protected:
  void SetUp() override { eng::Resources::SetRoot(eng::Paths::ResourcesDir()); }
  void TearDown() override { eng::Resources::SetRoot(eng::Paths::ResourcesDir()); }

  // Instantiates the template into the world and returns the sprite its icon shows (null, with a
  // failure, when it shows none).
  const eng::Sprite* IconSprite(const std::string& path) {
    SCOPED_TRACE(path);
    auto* tmpl = eng::Resources::Load<eng::Template>(path);
    if (!tmpl) {
      ADD_FAILURE() << "template missing";
      return nullptr;
    }
    eng::Element* icon = eng::Instantiate(*tmpl);
    auto* image = icon ? icon->FindInSubtree<eng::ui::Image>() : nullptr;
    if (!image) {
      ADD_FAILURE() << "no Image";
      return nullptr;
    }
    EXPECT_FALSE(image->raycastTarget) << "icons must not take taps";
    EXPECT_NE(icon->rectTransform(), nullptr);
    if (icon->rectTransform()) {
      EXPECT_GT(icon->rectTransform()->sizeDelta.x, 0);
      EXPECT_GT(icon->rectTransform()->sizeDelta.y, 0);
    }
    const eng::Sprite* s = image->sprite.get();
    if (!s || !s->texture) {
      ADD_FAILURE() << "no sprite";
      return nullptr;
    }
    EXPECT_GT(s->size().x, 0);
    EXPECT_GT(s->size().y, 0);
    // The middle of the cell is drawn, so the sprite is not an empty part of its sheet.
    const eng::Texture& t = *s->texture;
    const int cx = static_cast<int>(s->rect.x + s->rect.width / 2);
    const int cy = t.height() - 1 - static_cast<int>(s->rect.y + s->rect.height / 2);
    EXPECT_GT(t.GetPixel(cx, cy).a, 0.9f);
    return s;
  }

  test::TestWorld world_;
};

TEST_F(DishAssetsTest, EveryDishHasItsOwnDrawnIconInFoodStateOrder) {
  test::LogCapture log(eng::LogLevel::Warning);
  const UIAssetLoad* assets = UIAssetLoad::uiAssetLoader();
  ASSERT_NE(assets, nullptr);
  const auto& form = game::FoodStateTables::ResStateFoodForm();
  for (int hall = 1; hall <= 4; ++hall) {
    SCOPED_TRACE(hall);
    const auto& states = form.at(hall);
    const auto& list = assets->ResFood[static_cast<size_t>(hall - 1)];
    ASSERT_EQ(list.size(), states.size());
    // The list position is the food-state id, so the ids must run 0..n-1 without a gap.
    EXPECT_EQ(states.rbegin()->first, static_cast<int>(states.size()) - 1);
    std::set<std::string> paths;
    std::set<const eng::Sprite*> sprites;
    for (int id = 0; id < static_cast<int>(list.size()); ++id) {
      SCOPED_TRACE(id);
      EXPECT_EQ(assets->ResFoodTemplate(hall, id),
                eng::Resources::Load<eng::Template>(list[static_cast<size_t>(id)]));
      const eng::Sprite* s = IconSprite(list[static_cast<size_t>(id)]);
      // Two dishes with one picture could not be told apart in an order bubble.
      EXPECT_TRUE(paths.insert(list[static_cast<size_t>(id)]).second) << "template listed twice";
      if (s) {
        EXPECT_TRUE(sprites.insert(s).second) << "sprite shared with another dish";
      }
    }
    EXPECT_EQ(assets->ResFoodTemplate(hall, static_cast<int>(list.size())), nullptr);
  }
  world_.Step();
  EXPECT_EQ(log.Count(eng::LogLevel::Warning) + log.Count(eng::LogLevel::Error), 0)
      << testing::PrintToString(log.Messages());
}

TEST_F(DishAssetsTest, PicturesOfTheHolderResolve) {
  const UIAssetLoad* assets = UIAssetLoad::uiAssetLoader();
  ASSERT_NE(assets, nullptr);
  const std::pair<const char*, const std::string*> fields[] = {{"DiamondImg", &assets->DiamondImg},
                                                               {"CoinImg", &assets->CoinImg},
                                                               {"DishesImg", &assets->DishesImg},
                                                               {"GoodImg", &assets->GoodImg},
                                                               {"Muffin", &assets->Muffin},
                                                               {"Maple", &assets->Maple},
                                                               {"MayoAndStraw", &assets->MayoAndStraw},
                                                               {"Mayonnaise", &assets->Mayonnaise},
                                                               {"MapleAndCheese", &assets->MapleAndCheese},
                                                               {"Juice", &assets->Juice}};
  for (const auto& [name, path] : fields) {
    SCOPED_TRACE(name);
    ASSERT_FALSE(path->empty());
    EXPECT_NE(assets->Load(*path), nullptr);
    IconSprite(*path);
  }
  // The flying diamond is the lobby's own diamond picture.
  EXPECT_EQ(IconSprite(assets->DiamondImg), eng::Resources::Load<eng::Sprite>("Common#diamond"));
}

}  // namespace
