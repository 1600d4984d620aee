#pragma once
// Backends without a screen: for tests and --headless runs. Layout still works, nothing is rasterised.
#include <functional>
#include <string_view>
#include <vector>

#include "engine/render/Backend.h"

namespace eng {

// The line-breaking rule every shaper shares, so measured and rendered text agree: breaks at '\n', and
// when wrapWidth > 0 between words or next to a CJK character, never inside a Latin word unless the word
// alone is wider than the line. `width` measures a slice in pixels. Empty text gives no lines.
void BreakLines(std::string_view text, float wrapWidth, const std::function<float(std::string_view)>& width,
                std::vector<std::string_view>& lines);

// Code points that may be broken around without a space (ideographs, kana, full-width forms).
bool IsCjk(char32_t c);

// Records what it is asked to draw and draws nothing.
class NullRenderBackend : public IRenderBackend {
 public:
  explicit NullRenderBackend(int w = 720, int h = 1560) : width_(w), height_(h) {}
  int width() const override { return width_; }
  int height() const override { return height_; }
  void SetSize(int w, int h) {
    width_ = w;
    height_ = h;
  }
  void Draw(const DrawList& list, const Color& clear) override;
  bool SaveScreenshot(const std::filesystem::path&) override { return false; }

  // A copy of the last frame's list (its textures and sources are only valid while their owners live).
  const DrawList& lastList() const { return last_; }
  const Color& lastClear() const { return lastClear_; }
  int frames() const { return frames_; }

 private:
  int width_, height_;
  DrawList last_;
  Color lastClear_{0, 0, 0, 1};
  int frames_ = 0;
};

// A monospace stand-in: every code point is 0.5 * size wide and a line is size * lineSpacing high.
class HeadlessTextShaper : public ITextShaper {
 public:
  Vec2 Measure(std::string_view text, const TextStyle& style) override;
  TextImage Render(std::string_view text, const TextStyle& style) override;

 private:
  std::vector<std::string_view> lines_;
};

}  // namespace eng
