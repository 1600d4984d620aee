// Atlases, world-space renderers and particles.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/Element.h"
#include "engine/Paths.h"
#include "engine/Resources.h"
#include "engine/render/Atlas.h"
#include "engine/render/Camera.h"
#include "engine/render/Particles.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UISystem.h"
#include "support/TestSupport.h"

namespace sprite_test {
namespace {

using namespace eng;

class SpriteTest : public ::testing::Test {
 protected:
  void SetUp() override { Screen::Set(720, 1560); }
  void TearDown() override { Resources::SetRoot(Paths::ResourcesDir()); }
  test::TempDir dir;
  test::TestWorld w;
};

TEST_F(SpriteTest, AtlasSpritesResolveByContainerAndName) {
  std::filesystem::create_directories(dir.path() / "UI/Atlas");
  std::filesystem::copy_file(Paths::ResourcesDir() / "UI/Demo/plate.png", dir.path() / "UI/Atlas/common.png");
  std::ofstream(dir.path() / "UI/Atlas/common.atlas.json")
      << R"({"format":1,"texture":"common.png","sprites":{
      "corner":{"rect":[0,0,32,16],"pivot":[0,1],"border":[4,4,4,4]},
      "bad":{"rect":"nope"}}})";
  test::LogCapture log;
  Resources::SetRoot(dir.path());
  Sprite* s = Resources::Load<Sprite>("UI/Atlas/common#corner");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s, Resources::Load<Sprite>("ui/atlas/COMMON#corner"));
  // The rect is given from the top of the 128 px picture; sprites measure from the bottom.
  EXPECT_EQ(s->rect, (Rect{0, 112, 32, 16}));
  EXPECT_EQ(s->pivot, Vec2(0, 1));
  Vec4 uv = s->outerUV();
  EXPECT_FLOAT_EQ(uv.y, 112.f / 128);
  EXPECT_FLOAT_EQ(uv.w, 1.f);
  EXPECT_EQ(Resources::Load<Sprite>("UI/Atlas/common#bad"), nullptr);
  EXPECT_EQ(Resources::Load<Sprite>("UI/Atlas/common#missing"), nullptr);
  EXPECT_TRUE(log.Contains("has no sprite \"missing\""));
  // The picture alone is a sprite too, sharing the texture Load<Texture> gives.
  Sprite* whole = Resources::Load<Sprite>("UI/Atlas/common");
  ASSERT_NE(whole, nullptr);
  EXPECT_EQ(whole->texture.get(), Resources::Load<Texture>("UI/Atlas/common"));
  EXPECT_EQ(whole->rect, (Rect{0, 0, 128, 128}));
}

TEST_F(SpriteTest, WorldRenderersSortWithCanvasesAndParticlesRunOnRealTime) {
  ui::UISystem ui(w.world(), nullptr);
  Element* camEl = CreateElement("Camera");
  auto* cam = camEl->AddComponent<Camera>();
  cam->orthographicSize = 7.8f;  // 1560 px tall: 100 px per world unit
  Element* canvas = CreateElement("Canvas", true);
  canvas->AddComponent<ui::Canvas>()->sortingOrder = 1;
  Element* img = CreateElement("Img", true, canvas);
  img->AddComponent<ui::Image>();
  Element* fx = CreateElement("Sparks");
  fx->transform().set_localPosition({1, 2, 0});
  auto* ps = fx->AddComponent<ParticleSystem>();
  ps->burst = 5;
  ps->rate = 0;
  ps->lifetime = 0.5f;
  ps->speed = 0;
  ps->sortingOrder = 2;  // above the canvas
  ps->Play();
  w->set_timeScale(0);
  w.Step();
  ASSERT_EQ(ui.drawList().size(), 2u);
  EXPECT_EQ(ui.drawList()[1].source, ps);
  EXPECT_EQ(ui.drawList()[1].vertices.size(), 30u);
  // World (1, 2) is 100 px right of and 200 px above the screen centre.
  EXPECT_NEAR(ui.drawList()[1].vertices[0].position.x, 360 + 100 - 10, 1e-3);
  EXPECT_NEAR(ui.drawList()[1].vertices[0].position.y, 780 + 200 - 10, 1e-3);
  ps->sortingOrder = 0;
  w.Step();
  EXPECT_EQ(ui.drawList()[0].source, ps);
  w.Step(30);  // half a second of real time while the game is paused
  EXPECT_EQ(ps->particleCount(), 0u);
}

}  // namespace
}  // namespace sprite_test
