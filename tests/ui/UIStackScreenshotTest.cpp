// What a dialog group over a page looks like: rendered offscreen by the SDL backend, the backdrop dims the
// page beneath it and leaves the dialog above it untouched.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/Element.h"
#include "engine/render/SdlRender.h"
#include "engine/render/SdlText.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "support/TestSupport.h"
#include "ui/stack/UIMod.h"

namespace uistack_shot_test {

class ShotMod : public KelmUI::UIMod<ShotMod> {
 public:
  ENG_OBJECT(ShotMod, KelmUI::UIMod<ShotMod>)
};
ENG_REGISTER(ShotMod, "UIStackScreenshotTest.ShotMod") {}

namespace {

constexpr int kW = 360, kH = 780;

struct Rgb {
  int r, g, b;
};

class UIStackScreenshotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    backend = eng::SdlRenderBackend::CreateOffscreen(kW, kH);
    if (!backend) GTEST_SKIP() << "no offscreen SDL renderer on this machine";
    shaper = std::make_unique<eng::SdlTextShaper>();
    eng::ui::Text::SetShaper(shaper.get());
    ui = std::make_unique<eng::ui::UISystem>(w.world(), backend.get());

    // The start screen's layout: a reference-sized canvas holding the module's own canvas.
    eng::Element* root = eng::CreateElement("Canvas", true);
    root->AddComponent<eng::ui::Canvas>();
    auto* scaler = root->AddComponent<eng::ui::CanvasScaler>();
    scaler->matchWidthOrHeight = 0.5f;
    eng::Element* modElement = eng::CreateElement("UIMod", true, root);
    modElement->rectTransform()->anchorMin = {0, 0};
    modElement->rectTransform()->anchorMax = {1, 1};
    modElement->rectTransform()->sizeDelta = {0, 0};
    auto* modCanvas = modElement->AddComponent<eng::ui::Canvas>();
    modCanvas->overrideSorting = true;
    modCanvas->sortingOrder = 10;
    mod = modElement->AddComponent<ShotMod>();
  }
  void TearDown() override {
    ui.reset();
    eng::ui::Text::SetShaper(nullptr);
  }

  // The pixel whose lower-left corner is (x, y), y up.
  Rgb At(int x, int y) const {
    const size_t i = (static_cast<size_t>(kH - 1 - y) * kW + x) * 4;
    return {pixels[i], pixels[i + 1], pixels[i + 2]};
  }
  void Render() {
    w.Step();
    ASSERT_TRUE(backend->ReadPixels(pixels));
  }
  static void ExpectNear(Rgb got, Rgb want) {
    EXPECT_NEAR(got.r, want.r, 3);
    EXPECT_NEAR(got.g, want.g, 3);
    EXPECT_NEAR(got.b, want.b, 3);
  }

  test::TestWorld w;
  std::unique_ptr<eng::SdlRenderBackend> backend;
  std::unique_ptr<eng::SdlTextShaper> shaper;
  std::unique_ptr<eng::ui::UISystem> ui;
  ShotMod* mod = nullptr;
  std::vector<uint8_t> pixels;
};

TEST_F(UIStackScreenshotTest, ADialogGroupOverAPageDimsThePageBehindTheBackdrop) {
  ASSERT_NE(mod->Cover({"UI/Demo/DemoBoard"}, false), nullptr);
  Render();
  // A corner of the page (its colour 0.82, 0.92, 0.86) and a plain spot of where the dialog will be.
  const Rgb page{209, 235, 219};
  ExpectNear(At(8, 8), page);
  const int dialogX = kW / 2 + kW * 380 / 1125, dialogY = kH / 2 - 10;
  ExpectNear(At(dialogX, dialogY), page);

  ASSERT_NE(
      mod->Overlay({"UI/AlphaBG", "UI/Demo/DemoDialog"}, KelmUI::Args(std::string("Served so far: "), 3)),
      nullptr);
  Render();
  ExpectNear(At(8, 8), {page.r / 2, page.g / 2, page.b / 2});  // half-black backdrop between them
  ExpectNear(At(dialogX, dialogY), {255, 247, 235});           // the dialog itself is not dimmed

  test::TempDir dir;
  const std::filesystem::path shot = dir.path() / "dialog_over_page.png";
  ASSERT_TRUE(backend->SaveScreenshot(shot));
  EXPECT_GT(std::filesystem::file_size(shot), 0u);
  // To look at it: FK_KEEP_SCREENSHOTS=<folder>.
  if (const char* keep = std::getenv("FK_KEEP_SCREENSHOTS"); keep && *keep)
    std::filesystem::copy_file(shot, std::filesystem::path(keep) / shot.filename(),
                               std::filesystem::copy_options::overwrite_existing);

  mod->Back(true);
  Render();  // the closed group is drawn once more: it goes at the end of the frame
  Render();
  ExpectNear(At(8, 8), page);
}

}  // namespace
}  // namespace uistack_shot_test
