// The program as a player meets it: boot, the start screen, a click, and what it looks like; and what
// every sprite sheet looks like when the game draws it.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/App.h"
#include "engine/Element.h"
#include "engine/Paths.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/input/Input.h"
#include "engine/render/Atlas.h"
#include "engine/render/SdlRender.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "support/TestSupport.h"

namespace {

std::string ReadAll(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

eng::ui::Text* FindText(const std::string& elementName) {
  eng::Scene* s = eng::World::Current().activeScene();
  for (auto& root : s->roots())
    for (auto* t : root->FindAllInSubtree<eng::ui::Text>(true))
      if (t->element().name() == elementName) return t;
  return nullptr;
}

TEST(AppTest, StartScreenButtonCountsClicks) {
  test::TempDir data;
  test::LogCapture log(eng::LogLevel::Info);
  app::Options o;
  o.headless = true;
  o.frames = 12;
  o.dataDir = data.path();
  std::vector<std::string> labels;
  eng::Vec2 at{0, 0};
  o.afterFrame = [&](long long frame) {
    if (frame == 3) {
      // Where the button is drawn: its canvas maps world units to screen pixels.
      eng::Element* button = eng::World::Current().activeScene()->FindRoot("Canvas")->Find("Panel/Button");
      ASSERT_NE(button, nullptr);
      at = eng::Vec2(button->transform().position());
    }
    if (frame == 4 || frame == 8) {
      eng::Input::QueuePointerMove(at);
      eng::Input::InjectPointer(at, true);
    }
    if (frame == 5 || frame == 9) eng::Input::InjectPointer(at, false);
    if (frame == 4 || frame == 7 || frame == 11) {
      eng::ui::Text* t = FindText("Label");
      labels.push_back(t ? t->text : "(none)");
    }
  };
  EXPECT_EQ(app::Run(o, nullptr), 0);
  EXPECT_EQ(labels, (std::vector<std::string>{"No muffins served yet", "Served 1 份", "Served 2 份"}));
  EXPECT_TRUE(log.Contains("loaded \"Lobby\" (1)"));
}

// The number of pixels of two pictures that differ by more than a font hinting or rounding change.
size_t PixelsOff(const eng::Texture& a, const eng::Texture& b) {
  size_t off = 0;
  const auto& pa = a.pixels();
  const auto& pb = b.pixels();
  for (size_t i = 0; i < pa.size(); i += 4) {
    int d = 0;
    for (int c = 0; c < 4; ++c) d = std::max(d, std::abs(int(pa[i + c]) - int(pb[i + c])));
    if (d > 24) ++off;
  }
  return off;
}

// Compares a screenshot with its golden picture, allowing one pixel in `slack` to differ;
// FK_UPDATE_GOLDEN=1 rewrites the golden instead.
void ExpectMatchesGolden(const std::filesystem::path& shotFile, const std::filesystem::path& golden,
                         size_t slack) {
  auto shot = eng::Texture::Decode(ReadAll(shotFile), "shot");
  ASSERT_TRUE(shot);
  if (const char* update = std::getenv("FK_UPDATE_GOLDEN"); update && *update) {
    std::filesystem::copy_file(shotFile, golden, std::filesystem::copy_options::overwrite_existing);
    GTEST_SKIP() << "golden picture rewritten";
  }
  auto want = eng::Texture::Decode(ReadAll(golden), "golden");
  ASSERT_TRUE(want) << "missing " << golden;
  ASSERT_EQ(shot->width(), want->width());
  ASSERT_EQ(shot->height(), want->height());
  const size_t off = PixelsOff(*shot, *want);
  EXPECT_LE(off, shot->pixels().size() / 4 / slack)
      << off << " pixels differ from " << golden.filename() << "; FK_UPDATE_GOLDEN=1 rewrites the picture";
}

TEST(AppTest, ScreenshotMatchesTheGoldenPicture) {
  const std::filesystem::path golden = std::filesystem::path(FK_TEST_DIR) / "app/golden/start_screen.png";
  test::TempDir dir;
  app::Options o;
  o.headless = true;
  o.frames = 5;
  o.dataDir = dir.path() / "data";
  o.screenshot = dir.path() / "shot.png";
  ASSERT_EQ(app::Run(o, nullptr), 0);
  // Font hinting may move a few edge pixels; anything more is a real change.
  ExpectMatchesGolden(*o.screenshot, golden, 500);
}

// Every sheet, drawn by the game's own renderer: each sprite in its order, fitted into a square of a
// grid on a grey ground, so that a changed, lost or misplaced picture shows in the golden's diff.
class AtlasSheetTest : public ::testing::TestWithParam<const char*> {};

TEST_P(AtlasSheetTest, LooksLikeItsGoldenPicture) {
  constexpr int kCell = 48, kCols = 15, kW = kCell * kCols;
  const std::string name = GetParam();
  eng::Resources::SetRoot(eng::Paths::ResourcesDir());
  std::ifstream in(eng::Paths::ResourcesDir() / (name + ".atlas.json"));
  const nlohmann::json index = nlohmann::json::parse(in, nullptr, false);
  ASSERT_TRUE(index.is_object() && index.contains("order")) << name;
  const auto& order = index["order"];
  const int rows = (static_cast<int>(order.size()) + kCols - 1) / kCols;
  const int height = rows * kCell;

  test::TestWorld w;
  auto backend = eng::SdlRenderBackend::CreateOffscreen(kW, height);
  if (!backend) GTEST_SKIP() << "no offscreen SDL renderer on this machine";
  eng::ui::UISystem ui(w.world(), backend.get());
  eng::Element* root = eng::CreateElement("Canvas", true);
  root->AddComponent<eng::ui::Canvas>();
  root->AddComponent<eng::ui::CanvasScaler>()->referenceResolution = {static_cast<float>(kW),
                                                                      static_cast<float>(height)};
  root->AddComponent<eng::ui::Image>()->color = {0.55f, 0.55f, 0.58f, 1};
  test::LogCapture log(eng::LogLevel::Warning);
  for (int i = 0; i < static_cast<int>(order.size()); ++i) {
    eng::Element* cell = eng::CreateElement(order[i].get<std::string>(), true, root);
    auto* rt = cell->rectTransform();
    rt->anchorMin = rt->anchorMax = {0, 1};
    rt->pivot = {0, 1};
    rt->sizeDelta = {kCell - 2, kCell - 2};
    rt->anchoredPosition = {static_cast<float>((i % kCols) * kCell + 1),
                            -static_cast<float>((i / kCols) * kCell + 1)};
    auto* image = cell->AddComponent<eng::ui::Image>();
    image->sprite =
        eng::Ref<eng::Sprite>(eng::Resources::Load<eng::Sprite>(name + "#" + order[i].get<std::string>()));
    image->preserveAspect = true;
    ASSERT_TRUE(image->sprite) << order[i];
  }
  w.Step();
  EXPECT_TRUE(log.records().empty()) << eng::Log::Format(log.records().front());
  test::TempDir dir;
  const auto shot = dir.path() / "sheet.png";
  ASSERT_TRUE(backend->SaveScreenshot(shot));
  // No text here: the software renderer gives the same pixels every time, so one sprite in the wrong
  // place is far past the slack.
  ExpectMatchesGolden(shot, std::filesystem::path(FK_TEST_DIR) / "app/golden" / ("atlas_" + name + ".png"),
                      5000);
}

INSTANTIATE_TEST_SUITE_P(Sheets, AtlasSheetTest,
                         ::testing::Values("Task", "Achievement", "HallOneShop", "Props", "Common", "Food",
                                           "Roles", "Customers", "Stations", "Rooms", "Lobby", "LevelMap",
                                           "Frames"),
                         [](const ::testing::TestParamInfo<const char*>& sheet) {
                           return std::string(sheet.param);
                         });

}  // namespace
