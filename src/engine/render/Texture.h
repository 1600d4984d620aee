#pragma once
// Pictures the UI draws: textures (CPU pixels the backend uploads on demand) and sprites cut from them.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Resources.h"
#include "engine/Transform.h"

namespace eng {

// RGBA8 pixels, row 0 at the top. `version` changes whenever the pixels do, so backends re-upload.
class Texture : public Asset {
 public:
  ENG_OBJECT(Texture, Asset)
  Texture() = default;
  Texture(int w, int h, std::vector<uint8_t> rgba);

  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<uint8_t>& pixels() const { return pixels_; }
  uint64_t version() const { return version_; }
  void SetPixels(int w, int h, std::vector<uint8_t> rgba);
  Color GetPixel(int x, int y) const;  // for tests and hit filters; outside gives transparent

  // Decodes PNG or JPEG bytes; null (with a logged error) when they are not a picture or their header
  // declares more than 8192 pixels a side or 4096 x 4096 in all, which is refused before decoding.
  static std::unique_ptr<Texture> Decode(const std::string& bytes, const std::string& source);

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<uint8_t> pixels_;
  uint64_t version_ = 0;
};

// A rectangle of a texture. `rect` is in texture pixels with y measured from the bottom, as UVs are.
class Sprite : public Asset {
 public:
  ENG_OBJECT(Sprite, Asset)
  Ref<Texture> texture;
  Rect rect;                // pixels
  Vec2 pivot{0.5f, 0.5f};   // fraction of rect
  Vec4 border{0, 0, 0, 0};  // left, bottom, right, top in pixels, for sliced drawing
  float pixelsPerUnit = 100;

  // UV rectangle (xMin, yMin, xMax, yMax) of the sprite inside its texture.
  Vec4 outerUV() const;
  Vec2 size() const { return {rect.width, rect.height}; }
};

}  // namespace eng
