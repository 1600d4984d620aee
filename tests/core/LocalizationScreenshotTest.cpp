// What a TV box shows for a QR dialog: the tip in Chinese and English from the shipped tables and the
// QR code of an address, drawn by the offscreen SDL backend and read back from the screenshot.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/localization/Localization.h"
#include "core/localization/LocalizedDict.h"
#include "core/localization/LocalizedUtil.h"
#include "core/sprites/Atlas.h"
#include "core/sprites/QRGenerator.h"
#include "data/lang/LString.h"
#include "engine/Paths.h"
#include "engine/Resources.h"
#include "engine/render/DrawList.h"
#include "engine/render/Font.h"
#include "engine/render/SdlRender.h"
#include "engine/render/SdlText.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using KelmPlugin::Localization::LanguageEnum;
using KelmPlugin::Localization::Localization;
using KelmPlugin::Localization::LocalizedDict;

// Quads are placed with y counted from the bottom of the image, while the pixel checks further
// down count rows from the top, so height h corresponds to row 1000 - h.
constexpr int kW = 720, kH = 1000;

// Builds the rectangle from two triangles that share the diagonal from bottom left to top right.
// The uv value holds two corners, not a corner and a size: x, y belong to the bottom left and z, w
// to the top right.
void AddQuad(eng::DrawList& list, eng::Rect r, eng::Color c, const eng::Texture* tex,
             eng::Vec4 uv = {0, 0, 1, 1}) {
  eng::DrawCommand& cmd = list.Add();
  cmd.texture = tex;
  const eng::UIVertex bl{{r.xMin(), r.yMin(), 0}, c, {uv.x, uv.y}},
      br{{r.xMax(), r.yMin(), 0}, c, {uv.z, uv.y}};
  const eng::UIVertex tr{{r.xMax(), r.yMax(), 0}, c, {uv.z, uv.w}},
      tl{{r.xMin(), r.yMax(), 0}, c, {uv.x, uv.w}};
  cmd.vertices = {bl, br, tr, bl, tr, tl};
}

// The dictionary is shared, so it is emptied first; otherwise a text of the previous language
// could stand in for a key the new tables lack. Init has to precede the loads, which read the
// tables of the current language.
std::string TextIn(LanguageEnum lang, const char* key) {
  LocalizedDict::Ins().UnLoad();
  Localization::Init(lang);
  game::LString::Load_ScriptText();
  game::LString::Load_UIPrefabText();
  return game::LocalizedUtil::T(key);
}

TEST(LocalizationScreenshotTest, ChineseAndEnglishTipsWithAQrCode) {
  // SDL reads this variable when its video part starts, so it must be set before the backend is
  // created.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  if (eng::Font::Default()->file().empty()) GTEST_SKIP() << "no CJK-capable font (fonts-wqy-microhei)";
  test::TestWorld world;
  const fs::path assets = fs::path(FK_TEST_DIR) / "../assets";
  const fs::path oldAssets = eng::Paths::AssetsDir();
  eng::Paths::SetAssetsDir(assets);
  eng::Resources::SetRoot(assets / "Resources");

  const std::string zh = TextIn(LanguageEnum::zh, game::LString::QRCodeDialog_Pos_Tip);
  const std::string en = TextIn(LanguageEnum::en, game::LString::QRCodeDialog_Pos_Tip);
  EXPECT_EQ(zh, "请用手机扫码");
  EXPECT_EQ(en, "Scan with your phone");

  auto backend = eng::SdlRenderBackend::CreateOffscreen(kW, kH);
  ASSERT_NE(backend, nullptr);
  eng::SdlTextShaper shaper;
  eng::TextStyle style;
  style.size = 44;
  const eng::TextImage zhImg = shaper.Render(zh, style);
  const eng::TextImage enImg = shaper.Render(en, style);
  ASSERT_TRUE(zhImg.texture && enImg.texture);
  const std::string url = "https://fourkitchens.example.com/find-password?device=tv";
  auto qr = KelmPlugin::QR::QRGenerator::EncodeString(url, {0, 0, 0, 1}, {1, 1, 1, 1});
  auto* task = eng::Resources::Load<game::Atlas>("Task");
  ASSERT_NE(task, nullptr);
  eng::Sprite* coin = task->GetSprite("task_coin");
  ASSERT_NE(coin, nullptr);

  eng::DrawList list;
  const eng::Color ink{0.15f, 0.1f, 0.1f, 1};
  const float side = 480;
  const eng::Rect qrRect{(kW - side) / 2, 140, side, side};
  // A white border of 40 pixels on each side sets the code off from the coloured background, as
  // scanners expect. With side 480 the code spans x 120 to 600 and this quad 80 to 640. It is
  // added first so that the code lies on top.
  AddQuad(list, {qrRect.x - 40, qrRect.y - 40, side + 80, side + 80}, {1, 1, 1, 1}, nullptr);
  AddQuad(list, qrRect, {1, 1, 1, 1}, qr.get());
  const auto place = [&](const eng::TextImage& img, float top) {
    AddQuad(list, {(kW - img.size.x) / 2, top - img.size.y, img.size.x, img.size.y}, ink, img.texture);
  };
  // The second argument is the label's upper edge measured from the bottom: 900 becomes row 100
  // and 820 row 180, the rows where the ink counts below start. Moving a label means changing its
  // loop too.
  place(zhImg, 900);
  place(enImg, 820);
  AddQuad(list, {24, 860, 96, 96}, {1, 1, 1, 1}, coin->texture.get(), coin->outerUV());
  backend->Draw(list, {0.96f, 0.87f, 0.7f, 1});

  test::TempDir dir;
  const fs::path shot = dir.path() / "qr_dialog.png";
  ASSERT_TRUE(backend->SaveScreenshot(shot));
  // The screenshot lives in a temporary folder, so a copy is kept on request. An empty variable
  // counts as unset.
  if (const char* keep = std::getenv("FK_SCREENSHOT_DIR"); keep && *keep)
    fs::copy_file(shot, fs::path(keep) / "qr_dialog.png", fs::copy_options::overwrite_existing);

  // The labels left ink where they were drawn.
  std::vector<uint8_t> px;
  ASSERT_TRUE(backend->ReadPixels(px));
  // Each pixel takes four bytes and the first one is tested. The ink's colour channels are at most
  // 0.15, about 38 of 255, and the background's at least 0.7, about 179, so 100 separates them.
  auto darkInRow = [&](int rowFromTop) {
    int n = 0;
    for (int x = 0; x < kW; ++x)
      n += px[(static_cast<size_t>(rowFromTop) * kW + static_cast<size_t>(x)) * 4] < 100;
    return n;
  };
  int zhInk = 0, enInk = 0;
  for (int y = 100; y < 100 + static_cast<int>(zhImg.size.y); ++y) zhInk += darkInRow(y);
  for (int y = 180; y < 180 + static_cast<int>(enImg.size.y); ++y) enInk += darkInRow(y);
  EXPECT_GT(zhInk, 200);
  EXPECT_GT(enInk, 200);

  // And the QR code reads back from the screenshot itself.
  if (std::system("command -v ZXingReader >/dev/null 2>&1") == 0) {
    const fs::path out = dir.path() / "decoded.txt";
    const std::string cmd =
        "ZXingReader -format QRCode -bytes '" + shot.string() + "' > '" + out.string() + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    std::ifstream in(out, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    EXPECT_EQ(ss.str(), url);
  }

  // Dictionary, language and resource root are global to the process, so later tests would
  // otherwise run on the shipped tables.
  LocalizedDict::Ins().UnLoad();
  Localization::Init(LanguageEnum::unkonwn);
  eng::Paths::SetAssetsDir(oldAssets);
  eng::Resources::SetRoot(eng::Paths::ResourcesDir());
}

}  // namespace
