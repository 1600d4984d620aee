// The program as a player meets it: boot, the start screen, a click, and what it looks like.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/App.h"
#include "engine/Element.h"
#include "engine/World.h"
#include "engine/input/Input.h"
#include "engine/render/Texture.h"
#include "engine/ui/Text.h"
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

TEST(AppTest, ScreenshotMatchesTheGoldenPicture) {
  const std::filesystem::path golden = std::filesystem::path(FK_TEST_DIR) / "app/golden/start_screen.png";
  test::TempDir dir;
  app::Options o;
  o.headless = true;
  o.frames = 5;
  o.dataDir = dir.path() / "data";
  o.screenshot = dir.path() / "shot.png";
  ASSERT_EQ(app::Run(o, nullptr), 0);
  auto shot = eng::Texture::Decode(ReadAll(*o.screenshot), "shot");
  ASSERT_TRUE(shot);
  if (const char* update = std::getenv("FK_UPDATE_GOLDEN"); update && *update) {
    std::filesystem::copy_file(*o.screenshot, golden, std::filesystem::copy_options::overwrite_existing);
    GTEST_SKIP() << "golden picture rewritten";
  }
  auto want = eng::Texture::Decode(ReadAll(golden), "golden");
  ASSERT_TRUE(want) << "missing " << golden;
  ASSERT_EQ(shot->width(), want->width());
  ASSERT_EQ(shot->height(), want->height());
  // Font hinting may move a few edge pixels; anything more is a real change.
  size_t off = 0;
  const auto& a = shot->pixels();
  const auto& b = want->pixels();
  for (size_t i = 0; i < a.size(); i += 4) {
    int d = 0;
    for (int c = 0; c < 4; ++c) d = std::max(d, std::abs(int(a[i + c]) - int(b[i + c])));
    if (d > 24) ++off;
  }
  EXPECT_LE(off, a.size() / 4 / 500) << off << " pixels differ; FK_UPDATE_GOLDEN=1 rewrites the picture";
}

}  // namespace
