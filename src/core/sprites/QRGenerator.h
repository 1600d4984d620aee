#pragma once
// QR-code textures for addresses and codes shown on TV boxes.
#include <memory>
#include <string_view>

#include "engine/Math.h"
#include "engine/render/Texture.h"

namespace KelmPlugin::QR {

class QRCodeGenerator {
 public:
  enum class ECCLevel { L = 0, M = 1, Q = 2, H = 3 };
};

class QRGenerator {
 public:
  static constexpr int PIXELS_PER_MODULE = 20;

  // The text's UTF-8 bytes (no byte-order mark) as a square texture, module count x 20 pixels a side,
  // first module row on top. A text too long for any version throws the encoder's
  // qrcodegen::data_too_long.
  static std::unique_ptr<eng::Texture> EncodeString(std::string_view text);
  static std::unique_ptr<eng::Texture> EncodeString(std::string_view text, eng::Color darkColor,
                                                    eng::Color lightColor);
  static std::unique_ptr<eng::Texture> EncodeString(std::string_view text, eng::Color darkColor,
                                                    eng::Color lightColor,
                                                    QRCodeGenerator::ECCLevel errorCorrectionLevel);
};

}  // namespace KelmPlugin::QR
