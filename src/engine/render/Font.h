#pragma once
// A TrueType font asset (.ttf, .ttc, .otf). The backend's shaper opens it per size as needed.
#include <filesystem>
#include <functional>
#include <vector>

#include "engine/Resources.h"

namespace eng {

class Font : public Asset {
 public:
  ENG_OBJECT(Font, Asset)
  Font() = default;
  explicit Font(std::filesystem::path file) : file_(std::move(file)) {}
  const std::filesystem::path& file() const { return file_; }

  // "Fonts/Default" from the resources when present, else a CJK-capable system font; never null
  // (a font without a file makes the shaper fall back to whatever it can open).
  static Font* Default();

  // Raised when a font's glyph textures were rebuilt (kept for text that caches glyph geometry).
  static std::vector<std::function<void(Font*)>>& textureRebuilt();

 private:
  std::filesystem::path file_;
};

}  // namespace eng
