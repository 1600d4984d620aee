#include "engine/render/Font.h"

#include "engine/Log.h"

namespace eng {

ENG_REGISTER(Font, "Font") {}

namespace {

// CJK-capable faces first: most of the game's text is Chinese.
const char* const kSystemFonts[] = {
    "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
    "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf",
    "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
};

Font* SystemFont() {
  static Font font = [] {
    std::error_code ec;
    for (const char* f : kSystemFonts)
      if (std::filesystem::is_regular_file(f, ec)) return Font(f);
    Log::Warning("Font", "no system font found; text will not be drawn");
    return Font();
  }();
  return &font;
}

}  // namespace

Font* Font::Default() {
  // A Ref, because the resource cache may be emptied (tests, patches) and take the asset with it.
  static Ref<Font> cached;
  if (Font* f = cached.get()) return f;
  Font* f = Resources::Load<Font>("Fonts/Default");
  if (!f) f = SystemFont();
  cached = f;
  return f;
}

std::vector<std::function<void(Font*)>>& Font::textureRebuilt() {
  static std::vector<std::function<void(Font*)>> listeners;
  return listeners;
}

}  // namespace eng
