/*
 * Lays out and rasterises text with SDL_ttf behind a least-recently-used cache. Measuring and
 * rendering both go through Find, which builds a key from font path, style and text and, on a
 * miss, breaks the lines and works out the size without drawing. Pixels are made on the first
 * Render of an entry and kept in it. The list owns the entries while the index holds views into
 * their key strings, so an entry must leave the index before it leaves the list.
 */
#include "engine/render/SdlText.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/Log.h"
#include "engine/render/Font.h"
#include "engine/render/Headless.h"

namespace eng {

namespace {

template <class T>
void AppendBits(std::string& key, T v) {
  char buf[sizeof(T)];
  std::memcpy(buf, &v, sizeof(T));
  key.append(buf, sizeof(T));
}

}  // namespace

// A capacity of at least 1 keeps the newest entry from being evicted by the very Find that returns
// it.
SdlTextShaper::SdlTextShaper(size_t capacity) : capacity_(std::max<size_t>(capacity, 1)) {
  ttfReady_ = TTF_Init() == 0;
  if (!ttfReady_) Log::Error("Text", std::string("cannot start SDL_ttf: ") + TTF_GetError());
}

SdlTextShaper::~SdlTextShaper() {
  // The index goes first because its keys point into the entries; fonts must be closed before
  // TTF_Quit.
  index_.clear();
  entries_.clear();
  for (auto& [key, font] : fonts_)
    if (font) TTF_CloseFont(font);
  if (ttfReady_) TTF_Quit();
}

TTF_Font* SdlTextShaper::OpenFont(const std::filesystem::path& file, int size, bool bold) {
  // The null stored here stays if opening fails, so later calls return it without trying the file
  // again.
  auto [it, inserted] = fonts_.try_emplace({file.string(), size, bold}, nullptr);
  if (!inserted || !ttfReady_) return it->second;
  it->second = TTF_OpenFont(file.c_str(), size);
  // The CJK font has one weight; SDL_ttf emboldens its outlines, which reads well for titles.
  if (it->second && bold) TTF_SetFontStyle(it->second, TTF_STYLE_BOLD);
  if (!it->second && missingLogged_.insert(file.string()).second)
    Log::Error("Text", "cannot open font '" + file.string() + "': " + TTF_GetError());
  return it->second;
}

float SdlTextShaper::LineWidth(TTF_Font* font, std::string_view line) {
  if (line.empty()) return 0;
  // SDL_ttf needs a terminated string, which a view into a longer text does not give.
  line_.assign(line);
  int w = 0, h = 0;
  if (TTF_SizeUTF8(font, line_.c_str(), &w, &h) != 0) return 0;
  return static_cast<float>(w);
}

SdlTextShaper::Entry* SdlTextShaper::Find(std::string_view text, const TextStyle& style) {
  const Font* requested = style.font && !style.font->file().empty() ? style.font : Font::Default();
  const std::filesystem::path& file = requested->file();
  const int size = std::max(style.size, 1);
  // Without wrapping the width becomes 0, so styles that differ only in an unused wrapWidth share
  // an entry.
  const float wrap = style.wrap && style.wrapWidth > 0 ? style.wrapWidth : 0;

  // Rebuilt in place, so a cache hit allocates nothing.
  key_.clear();
  key_.append(file.native());
  // The terminator ends the variable-length path and the style fields have fixed sizes, so
  // different inputs cannot run together into the same key.
  key_.push_back('\0');
  AppendBits(key_, size);
  AppendBits(key_, style.bold);
  AppendBits(key_, wrap);
  AppendBits(key_, style.lineSpacing);
  const size_t textStart = key_.size();
  key_.append(text);
  if (auto it = index_.find(std::string_view(key_)); it != index_.end()) {
    // Splicing moves the node to the front without copying it, so the iterator in the index stays
    // valid.
    entries_.splice(entries_.begin(), entries_, it->second);
    return &*it->second;
  }

  TTF_Font* font = OpenFont(file, size, style.bold);
  if (!font && requested != Font::Default() && !Font::Default()->file().empty())
    font = OpenFont(Font::Default()->file(), size, style.bold);
  if (!font) return nullptr;

  Entry& e = entries_.emplace_front();
  e.key = key_;
  e.font = font;
  e.lineSpacing = style.lineSpacing;
  e.textStart = textStart;
  // Lines are broken over the entry's own copy of the text, as the caller's may be gone by the
  // time Rasterise uses the offsets.
  const std::string_view stored = std::string_view(e.key).substr(textStart);
  BreakLines(
      stored, wrap, [&](std::string_view s) { return LineWidth(font, s); }, lines_);
  float w = 0;
  for (std::string_view l : lines_) {
    w = std::max(w, LineWidth(font, l));
    e.spans.emplace_back(static_cast<size_t>(l.data() - stored.data()), l.size());
  }
  e.lines = static_cast<int>(lines_.size());
  if (e.lines > 0) {
    const float skip = static_cast<float>(TTF_FontLineSkip(font));
    const float row = std::max(static_cast<float>(TTF_FontHeight(font)), skip);
    // The last line takes a full row and each earlier one a scaled skip: 3 lines with skip 20, row
    // 22 and spacing 1.5 give 2 * 20 * 1.5 + 22 = 82.
    e.size = {std::ceil(w), std::ceil(static_cast<float>(e.lines - 1) * skip * e.lineSpacing + row)};
  }
  index_.emplace(std::string_view(e.key), entries_.begin());
  while (entries_.size() > capacity_) {
    index_.erase(std::string_view(entries_.back().key));
    entries_.pop_back();
  }
  return &e;
}

void SdlTextShaper::Rasterise(Entry& e) {
  // Set before any early return, so empty or failed text is not attempted again while the entry
  // stays cached.
  e.rendered = true;
  const int outW = static_cast<int>(e.size.x), outH = static_cast<int>(e.size.y);
  if (outW <= 0 || outH <= 0) return;
  ++rasterised_;
  // Lines were broken by our own rule (so Render matches Measure); SDL_ttf only splits at the newlines.
  const std::string_view text = std::string_view(e.key).substr(e.textStart);
  joined_.clear();
  for (size_t i = 0; i < e.spans.size(); ++i) {
    if (i) joined_.push_back('\n');
    joined_.append(text.substr(e.spans[i].first, e.spans[i].second));
  }
  SDL_Surface* glyphs =
      TTF_RenderUTF8_Blended_Wrapped(e.font, joined_.c_str(), SDL_Color{255, 255, 255, 255}, 0);
  SDL_Surface* rgba = glyphs ? SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
  if (glyphs) SDL_FreeSurface(glyphs);
  if (!rgba) {
    Log::Warning("Text", std::string("cannot render text: ") + TTF_GetError());
    return;
  }
  // SDL_ttf steps lines by the font's line skip; restack them at our line spacing. Overlapping rows
  // (spacing below 1) keep the stronger coverage. Colour stays white so filtering gives no dark fringe.
  std::vector<uint8_t> out(static_cast<size_t>(outW) * outH * 4, 255);
  for (size_t i = 3; i < out.size(); i += 4) out[i] = 0;
  const int skip = TTF_FontLineSkip(e.font);
  const int row = std::max(TTF_FontHeight(e.font), skip);
  // The surface and the measured width can differ, so only columns present in both are copied.
  const int copyW = std::min(outW, rgba->w);
  SDL_LockSurface(rgba);
  const auto* src = static_cast<const uint8_t*>(rgba->pixels);
  for (int line = 0; line < e.lines; ++line) {
    const int srcY = line * skip;
    const int dstY =
        static_cast<int>(std::lround(static_cast<float>(line) * static_cast<float>(skip) * e.lineSpacing));
    // Only the last line may reach below its skip; above that the rows belong to the next line.
    const int rows = line + 1 < e.lines ? skip : row;
    for (int k = 0; k < rows; ++k) {
      const int sy = srcY + k, dy = dstY + k;
      if (sy >= rgba->h || dy >= outH) break;
      // Surface rows may be padded, so the source steps by pitch while the output is tightly
      // packed.
      const uint8_t* s = src + static_cast<size_t>(sy) * rgba->pitch;
      uint8_t* d = &out[static_cast<size_t>(dy) * outW * 4];
      for (int x = 0; x < copyW; ++x) d[x * 4 + 3] = std::max(d[x * 4 + 3], s[x * 4 + 3]);
    }
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  e.texture = std::make_unique<Texture>(outW, outH, std::move(out));
}

Vec2 SdlTextShaper::Measure(std::string_view text, const TextStyle& style) {
  const Entry* e = Find(text, style);
  return e ? e->size : Vec2{0, 0};
}

TextImage SdlTextShaper::Render(std::string_view text, const TextStyle& style) {
  Entry* e = Find(text, style);
  if (!e) return {};
  if (!e->rendered) Rasterise(*e);
  return {e->texture.get(), e->size, e->lines};
}

}  // namespace eng
