#pragma once
// The platform behind the engine: drawing, text rasterising, sound and events. Each has a headless
// implementation (tests, --headless) and an SDL2 one.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Math.h"
#include "engine/render/DrawList.h"

namespace eng {

class Font;
class Texture;

struct TextStyle {
  const Font* font = nullptr;  // null: the default font
  int size = 14;
  bool bold = false;  // titles and numbers
  float lineSpacing = 1;
  bool wrap = true;
  float wrapWidth = 0;  // pixels; 0 or below: no wrapping
  int align = 0;        // 0 left, 1 centre, 2 right: how wrapped lines sit inside the text's box
};

// A rasterised text: white glyphs on transparent (coloured by the vertex colour), or no pixels at all
// for the headless shaper. `size` is the ink box in pixels.
struct TextImage {
  const Texture* texture = nullptr;
  Vec2 size{0, 0};
  int lines = 0;
};

class ITextShaper {
 public:
  virtual ~ITextShaper() = default;
  // The size `text` takes with the style (for layout).
  virtual Vec2 Measure(std::string_view text, const TextStyle& style) = 0;
  // Rasterises `text`; results are cached by the shaper, so unchanged text costs nothing.
  virtual TextImage Render(std::string_view text, const TextStyle& style) = 0;
};

class IRenderBackend {
 public:
  virtual ~IRenderBackend() = default;
  // The drawable size in pixels (the logical size the UI lays out for).
  virtual int width() const = 0;
  virtual int height() const = 0;
  virtual void Draw(const DrawList& list, const Color& clear) = 0;
  // The last drawn frame as a PNG.
  virtual bool SaveScreenshot(const std::filesystem::path& file) = 0;
};

}  // namespace eng
