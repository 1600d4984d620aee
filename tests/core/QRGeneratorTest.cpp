// QR textures: size, colours, levels, and a real decoder reading back the exact text.
#include <gtest/gtest.h>

#include <qrcodegen/qrcodegen.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/sprites/FastIntToString.h"
#include "core/sprites/QRGenerator.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using KelmPlugin::QR::QRCodeGenerator;
using KelmPlugin::QR::QRGenerator;

// Grey-scale PNM with a four-module white border, as the code sits on a white panel on screen.
void WritePgm(const eng::Texture& t, const fs::path& file) {
  // At 20 pixels per module the border is 80 pixels wide on each side. Decoders rely on this quiet
  // zone to find the code.
  const int pad = 4 * QRGenerator::PIXELS_PER_MODULE;
  const int w = t.width() + 2 * pad, h = t.height() + 2 * pad;
  // The buffer starts out white, so the border is finished already and the loop just copies the
  // texture into the middle.
  std::string px(static_cast<size_t>(w) * static_cast<size_t>(h), '\xff');
  // A texture pixel takes four bytes, and the first one, red, serves as the grey value. That is
  // enough for black and white, where the three colour channels are equal.
  for (int y = 0; y < t.height(); ++y)
    for (int x = 0; x < t.width(); ++x)
      px[static_cast<size_t>(y + pad) * static_cast<size_t>(w) + static_cast<size_t>(x + pad)] =
          static_cast<char>(
              t.pixels()[(static_cast<size_t>(y) * static_cast<size_t>(t.width()) + static_cast<size_t>(x)) *
                         4]);
  // Binary mode matters: the header is text, but one raw byte per pixel follows it and must not be
  // translated.
  std::ofstream out(file, std::ios::binary);
  out << "P5\n" << w << " " << h << "\n255\n" << px;
}

// The shell returns 0 when it finds the program. Without it the decoding test is skipped, not
// failed, since the tool is optional.
bool HaveReader() {
  return std::system("command -v ZXingReader >/dev/null 2>&1") == 0;
}

// Returns what the decoder printed, unchanged. A failed run gives a marker that equals none of the
// expected texts, so it appears as an ordinary mismatch.
std::string Decode(const fs::path& image) {
  const fs::path outFile = image.string() + ".out";
  const std::string cmd =
      "ZXingReader -format QRCode -bytes '" + image.string() + "' > '" + outFile.string() + "' 2>/dev/null";
  if (std::system(cmd.c_str()) != 0) return "<decode failed>";
  std::ifstream in(outFile, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(QRGeneratorTest, DecodesBackToTheExactText) {
  if (!HaveReader()) GTEST_SKIP() << "ZXingReader (zxing-cpp-tools) not installed";
  test::TempDir dir;
  std::string longUrl = "https://fourkitchens.example.com/account/find-password?device=tv-box&token=";
  // Adds 12 × 22 = 264 characters, which forces a larger code than the short texts need, and a
  // larger one again at level H than at L.
  for (int i = 0; i < 12; ++i) longUrl += "0123456789abcdefABCDEF";
  struct Case {
    std::string text;
    QRCodeGenerator::ECCLevel level;
  };
  // The texts differ in kind as well as in length: "HELLO 123" fits QR's alphanumeric set, the
  // second is digits alone, and the Chinese text needs UTF-8 bytes.
  const Case cases[] = {
      {"HELLO 123", QRCodeGenerator::ECCLevel::L},
      {"31415926535897932384", QRCodeGenerator::ECCLevel::M},
      {"扫码找回密码:四个厨房", QRCodeGenerator::ECCLevel::Q},
      {longUrl, QRCodeGenerator::ECCLevel::H},
      {longUrl, QRCodeGenerator::ECCLevel::L},
  };
  int n = 0;
  for (const Case& c : cases) {
    auto tex = QRGenerator::EncodeString(c.text, {0, 0, 0, 1}, {1, 1, 1, 1}, c.level);
    ASSERT_TRUE(tex);
    const fs::path file = dir.path() / ("qr" + std::to_string(n++) + ".pgm");
    WritePgm(*tex, file);
    EXPECT_EQ(Decode(file), c.text) << c.text;
  }
}

TEST(QRGeneratorTest, SideIsTwentyPixelsPerModuleWithTheGivenColours) {
  const std::string text = "https://example.com/qr";
  // The reference code from the library itself. Versions 1 to 40 are allowed, -1 picks the mask
  // automatically, and the final false keeps the level at LOW rather than raising it when there is
  // room. Different settings could change the module pattern compared below.
  const auto qr = qrcodegen::QrCode::encodeSegments(qrcodegen::QrSegment::makeSegments(text.c_str()),
                                                    qrcodegen::QrCode::Ecc::LOW, 1, 40, -1, false);
  const eng::Color dark{0.2f, 0.f, 0.4f, 1.f}, light{1.f, 1.f, 0.8f, 1.f};
  auto tex = QRGenerator::EncodeString(text, dark, light);
  // The 22 bytes of text need version 2 at this level, which has 25 modules a side, so the texture
  // is 500 pixels wide.
  ASSERT_EQ(tex->width(), qr.getSize() * 20);
  ASSERT_EQ(tex->height(), tex->width());
  // The top-left finder pattern: module (0,0) dark, (1,1) light, (3,3) dark; row 0 is the top.
  auto at = [&](int mx, int my) { return tex->GetPixel(mx * 20 + 10, my * 20 + 10); };
  // Channels may be rounded to steps of 1/255, about 0.004, so a difference below 0.01 counts as
  // equal. Alpha is not compared.
  auto near = [](eng::Color a, eng::Color b) {
    return std::abs(a.r - b.r) < 0.01f && std::abs(a.g - b.g) < 0.01f && std::abs(a.b - b.b) < 0.01f;
  };
  EXPECT_TRUE(near(at(0, 0), dark));
  EXPECT_TRUE(near(at(1, 1), light));
  EXPECT_TRUE(near(at(3, 3), dark));
  // Samples a grid across the code, with different steps in the two directions, instead of
  // visiting every module.
  for (int my = 0; my < qr.getSize(); my += 7)
    for (int mx = 0; mx < qr.getSize(); mx += 5)
      EXPECT_TRUE(near(at(mx, my), qr.getModule(mx, my) ? dark : light)) << mx << "," << my;
  // Blocks are whole: the block's corners agree with its centre.
  EXPECT_TRUE(near(tex->GetPixel(0, 0), dark));
  // Pixel 19 is the last one of module 0, as 20 already belongs to module 1.
  EXPECT_TRUE(near(tex->GetPixel(19, 19), dark));

  auto plain = QRGenerator::EncodeString(text);
  EXPECT_TRUE(near(plain->GetPixel(0, 0), {0, 0, 0, 1}));
  // 30 / 20 is 1, so this pixel lies in module (1,1), the light ring of the finder pattern.
  EXPECT_TRUE(near(plain->GetPixel(30, 30), {1, 1, 1, 1}));
}

TEST(QRGeneratorTest, TextTooLongForAnyVersionIsReportedByTheEncoder) {
  // The largest code holds 1273 bytes at level H, far fewer than 3000. The character is outside
  // the numeric and alphanumeric sets, so no denser mode can help. The library's own exception
  // reaches the caller.
  EXPECT_THROW(QRGenerator::EncodeString(std::string(3000, '\x7f'), {0, 0, 0, 1}, {1, 1, 1, 1},
                                         QRCodeGenerator::ECCLevel::H),
               qrcodegen::data_too_long);
}

TEST(FastIntToStringTest, TableAndBeyond) {
  using game::FastIntToString;
  // The texts must be plain decimal with a leading minus where needed, whether or not the number
  // has a ready-made string.
  EXPECT_EQ(FastIntToString::ToStringFast(-100), "-100");
  EXPECT_EQ(FastIntToString::ToStringFast(100), "100");
  EXPECT_EQ(FastIntToString::ToStringFast(0), "0");
  EXPECT_EQ(FastIntToString::ToStringFast(10101), "10101");
  EXPECT_EQ(FastIntToString::ToStringFast(-101), "-101");
  EXPECT_EQ(&FastIntToString::Cached(7), &FastIntToString::Cached(7));  // made once and shared
}

}  // namespace
