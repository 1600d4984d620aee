/*
 * Turns text into a square RGBA texture holding a QR code. The two shorter overloads fill in black
 * on white and the lowest correction level and end in the longest one, which does the work: the
 * encoder yields a grid of modules, and each module is painted as a block of identical pixels in
 * one of the two colours. No state is kept between calls, and the caller owns the returned
 * texture.
 */
#include "core/sprites/QRGenerator.h"

#include <qrcodegen/qrcodegen.hpp>

#include <algorithm>
#include <cmath>
#include <string>

namespace KelmPlugin::QR {

namespace {

// Clamping comes first, so a component outside 0 to 1 saturates instead of wrapping in the 8-bit
// cast; 0.5 gives 127.5, which rounds to 128.
uint8_t Byte(float v) {
  return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
}

qrcodegen::QrCode::Ecc ToEcc(QRCodeGenerator::ECCLevel level) {
  switch (level) {
    case QRCodeGenerator::ECCLevel::M:
      return qrcodegen::QrCode::Ecc::MEDIUM;
    case QRCodeGenerator::ECCLevel::Q:
      return qrcodegen::QrCode::Ecc::QUARTILE;
    case QRCodeGenerator::ECCLevel::H:
      return qrcodegen::QrCode::Ecc::HIGH;
    // L shares the final return with any value outside the enum.
    case QRCodeGenerator::ECCLevel::L:
      break;
  }
  return qrcodegen::QrCode::Ecc::LOW;
}

}  // namespace

std::unique_ptr<eng::Texture> QRGenerator::EncodeString(std::string_view text) {
  return EncodeString(text, eng::Color{0, 0, 0, 1}, eng::Color{1, 1, 1, 1});
}

std::unique_ptr<eng::Texture> QRGenerator::EncodeString(std::string_view text, eng::Color darkColor,
                                                        eng::Color lightColor) {
  return EncodeString(text, darkColor, lightColor, QRCodeGenerator::ECCLevel::L);
}

std::unique_ptr<eng::Texture> QRGenerator::EncodeString(std::string_view text, eng::Color darkColor,
                                                        eng::Color lightColor,
                                                        QRCodeGenerator::ECCLevel errorCorrectionLevel) {
  // The encoder picks numeric, alphanumeric or byte mode itself.
  const std::string s(text);
  const auto segs = qrcodegen::QrSegment::makeSegments(s.c_str());
  // Versions 1 to 40 allow every symbol size, -1 lets the encoder choose the mask, and false keeps
  // the requested correction level even when a higher one would fit in the same version.
  const auto qr = qrcodegen::QrCode::encodeSegments(segs, ToEcc(errorCorrectionLevel), 1, 40, -1, false);
  const int modules = qr.getSize();
  // A version 1 symbol has 21 modules, so its texture is 21 * 20 = 420 pixels a side.
  const int side = modules * PIXELS_PER_MODULE;
  const uint8_t dark[4] = {Byte(darkColor.r), Byte(darkColor.g), Byte(darkColor.b), Byte(darkColor.a)};
  const uint8_t light[4] = {Byte(lightColor.r), Byte(lightColor.g), Byte(lightColor.b), Byte(lightColor.a)};
  std::vector<uint8_t> rgba(static_cast<size_t>(side) * static_cast<size_t>(side) * 4);
  for (int y = 0; y < side; ++y) {
    const int my = y / PIXELS_PER_MODULE;
    uint8_t* row = &rgba[static_cast<size_t>(y) * static_cast<size_t>(side) * 4];
    for (int x = 0; x < side; ++x) {
      const uint8_t* c = qr.getModule(x / PIXELS_PER_MODULE, my) ? dark : light;
      std::copy(c, c + 4, row + static_cast<size_t>(x) * 4);
    }
  }
  return std::make_unique<eng::Texture>(side, side, std::move(rgba));
}

}  // namespace KelmPlugin::QR
