// The game's named sprite lists: lookup rules, the shipped sheets, and loading through the engine's
// atlas files.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/sprites/Atlas.h"
#include "core/sprites/PotSprite.h"
#include "core/sprites/RawImagePot.h"
#include "engine/Element.h"
#include "engine/Paths.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "engine/render/Atlas.h"
#include "support/TestSupport.h"

namespace {

// Checks how a sprite list turns names into sprites, first on a hand-filled atlas and then on the
// shipped sheets, and how two picture components turn their settings into a quad or a rectangle.
// The sheet test compares each lookup with the engine's own sprite address and then samples the
// pixels behind it. It points the shared resource root at the assets folder and sets it back at
// its end. The pot test relies on world.Step() to carry what the setters stored into the mesh and
// the material.
TEST(AtlasTest, FirstSpriteOfANameWinsAndMissingSpritesAreLogged) {
  eng::Sprite a1, a2, c;
  game::Atlas atlas;
  // The two lists are matched by index: "b" at 2 meets the null slot, and "extra" at 4 lies past
  // the four sprites, so the name list may be the longer one.
  atlas.Sprites = {&a1, &a2, nullptr, &c};
  atlas.SpriteNames = {"a", "a", "b", "c", "extra"};
  test::LogCapture log;
  EXPECT_EQ(atlas.GetSprite("a"), &a1);
  EXPECT_EQ(atlas.GetSprite("c"), &c);
  EXPECT_EQ(atlas.GetSprite("b"), nullptr);
  EXPECT_EQ(atlas.GetSprite("extra"), nullptr);
  EXPECT_TRUE(log.Contains("null sprite for b"));
  // The four lookups share a single error line, so missing sprites are not reported again on each
  // call, and the surplus name adds no error of its own.
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 1);  // built once

  game::Atlas empty;
  EXPECT_EQ(empty.GetSprite("a"), nullptr);
}

TEST(AtlasTest, ShippedSheetsLoadWithEverySpriteDrawn) {
  test::TestWorld world;
  eng::Resources::SetRoot(std::filesystem::path(FK_TEST_DIR) / "../assets/Resources");
  for (const char* name : {"Task", "Achievement", "HallOneShop", "Props", "Common"}) {
    auto* atlas = eng::Resources::Load<game::Atlas>(name);
    ASSERT_NE(atlas, nullptr) << name;
    ASSERT_TRUE(atlas->SpriteAtlas) << name;
    ASSERT_FALSE(atlas->Sprites.empty()) << name;
    EXPECT_EQ(atlas->Sprites.size(), atlas->SpriteAtlas->count());
    for (size_t i = 0; i < atlas->Sprites.size(); ++i) {
      // The first of two equal names wins, so a sheet that repeats a name fails here when the loop
      // reaches the second one.
      eng::Sprite* s = atlas->GetSprite(atlas->SpriteNames[i]);
      ASSERT_EQ(s, atlas->Sprites[i]) << atlas->SpriteNames[i];
      // The same sprite as the engine's "Name#sprite" address, and never a blank cell.
      EXPECT_EQ(s, eng::Resources::Load<eng::Sprite>(std::string(name) + "#" + atlas->SpriteNames[i]));
      // Pictures may be see-through in the middle (a ring, a gear), so any opaque pixel on a 9 x 9 grid
      // over the cell counts as drawn.
      const eng::Texture& t = *s->texture;
      bool drawn = false;
      for (int gy = 1; gy <= 9 && !drawn; ++gy)
        for (int gx = 1; gx <= 9 && !drawn; ++gx) {
          // Steps of a tenth from 1 to 9 stay off the cell's border: a cell at x 100 with width 50
          // is sampled from 105 to 145.
          const int x = static_cast<int>(s->rect.x + s->rect.width * gx / 10);
          // The rect counts rows from the bottom and GetPixel from the top, hence the flip: in a
          // texture 100 high, a cell at y 0 with height 50 gives row 94 for gy 1.
          const int y = t.height() - 1 - static_cast<int>(s->rect.y + s->rect.height * gy / 10);
          drawn = t.GetPixel(x, y).a > 0.9f;
        }
      EXPECT_TRUE(drawn) << atlas->SpriteNames[i];
    }
  }
  EXPECT_NE(eng::Resources::Load<game::Atlas>("Task")->GetSprite("task_coin"), nullptr);
  EXPECT_NE(eng::Resources::Load<game::Atlas>("HallOneShop")->GetSprite("griddle_1"), nullptr);
  eng::Resources::SetRoot(eng::Paths::ResourcesDir());
}

TEST(PotSpriteTest, QuadFollowsSizeTextureAndColour) {
  test::TestWorld world;
  eng::Element* e = eng::CreateElement("Pot");
  auto* pot = e->AddComponent<KelmPlugin::PotSprite>();
  // Without a size and a frame there is no quad yet, so code that reads the mesh has to allow for
  // its absence.
  EXPECT_FALSE(pot->hasMesh());
  pot->SetSize({200, 100});
  world.Step();
  ASSERT_TRUE(pot->hasMesh());
  using V = eng::Vec3;
  // 200 by 100 becomes 2 by 1 units around the origin, which is 100 pixels to a unit. The corners
  // run bottom left, top left, top right, bottom right, and both triangles share corners 0 and 2.
  EXPECT_EQ(pot->vertices(),
            (std::array<V, 4>{V(-1, -0.5f, 0), V(-1, 0.5f, 0), V(1, 0.5f, 0), V(1, -0.5f, 0)}));
  EXPECT_EQ(pot->triangles(), (std::array<int, 6>{0, 1, 2, 2, 3, 0}));
  EXPECT_EQ(pot->quadMaterial()->shader->name, "Unlit/Sprite/Opaque");

  // Four pixels of four bytes each make the 16 bytes.
  eng::Texture a(2, 2, std::vector<uint8_t>(16, 255)), b(2, 2, std::vector<uint8_t>(16, 0));
  pot->SetTexture(&a);
  world.Step();
  EXPECT_EQ(pot->quadMaterial()->mainTexture.get(), &a);
  pot->SetTexture(&b);
  EXPECT_EQ(pot->quadMaterial()->mainTexture.get(), &a);  // shows from the next frame
  world.Step();
  EXPECT_EQ(pot->quadMaterial()->mainTexture.get(), &b);

  // Color is a plain field and cannot announce a change, so the next frame has to pick it up
  // together with the new shader.
  pot->Color = {1, 0, 0, 1};
  pot->SetTransparent(true);
  world.Step();
  EXPECT_EQ(pot->colors()[3], (eng::Color{1, 0, 0, 1}));
  EXPECT_EQ(pot->quadMaterial()->shader->name, "Unlit/Sprite/Transparent");
}

TEST(RawImagePotTest, SetOriginSizeStopsStretching) {
  test::TestWorld world;
  eng::Element* e = eng::CreateElement("Raw", true);
  auto* raw = e->AddComponent<game::RawImagePot>();
  eng::RectTransform* rt = e->rectTransform();
  // With the anchors at opposite corners, sizeDelta is only added to the parent's size. It becomes
  // the size itself once both anchors meet, so the call has to change the anchors as well as
  // sizeDelta.
  rt->anchorMin = {0, 0};
  rt->anchorMax = {1, 1};
  rt->sizeDelta = {0, 0};
  raw->OriginSize = {320, 240};
  raw->SetOriginSize();
  EXPECT_EQ(rt->anchorMax, rt->anchorMin);
  EXPECT_EQ(rt->sizeDelta, eng::Vec2(320, 240));
}

}  // namespace
