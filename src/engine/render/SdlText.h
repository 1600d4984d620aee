#pragma once
// Text through SDL2_ttf. Faces open lazily per (file, size); rasterised texts are kept in a bounded
// least-recently-used cache, so text that does not change is never rasterised again.
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/render/Backend.h"
#include "engine/render/Texture.h"

typedef struct _TTF_Font TTF_Font;

namespace eng {

class SdlTextShaper : public ITextShaper {
 public:
  // `capacity` bounds the cached texts. An image's texture lives until its entry is evicted, so draw
  // code asks for it again each frame instead of keeping the pointer.
  explicit SdlTextShaper(size_t capacity = 512);
  ~SdlTextShaper() override;
  SdlTextShaper(const SdlTextShaper&) = delete;
  SdlTextShaper& operator=(const SdlTextShaper&) = delete;

  Vec2 Measure(std::string_view text, const TextStyle& style) override;
  TextImage Render(std::string_view text, const TextStyle& style) override;

  size_t cachedCount() const { return entries_.size(); }
  // Texts rasterised so far (cache misses of Render).
  uint64_t rasterisedCount() const { return rasterised_; }

 private:
  struct Entry {
    std::string key;
    Vec2 size{0, 0};
    int lines = 0;
    bool rendered = false;
    TTF_Font* font = nullptr;  // owned by fonts_
    float lineSpacing = 1;
    size_t textStart = 0;                          // where the text begins inside key
    std::vector<std::pair<size_t, size_t>> spans;  // the lines, as offsets into the text
    std::unique_ptr<Texture> texture;              // null until rendered, or when there is nothing to draw
  };

  // The entry for the text and style, laid out (not yet rasterised) when new; null without a font.
  Entry* Find(std::string_view text, const TextStyle& style);
  TTF_Font* OpenFont(const std::filesystem::path& file, int size, bool bold);
  void Rasterise(Entry& e);
  float LineWidth(TTF_Font* font, std::string_view line);

  size_t capacity_;
  bool ttfReady_ = false;
  uint64_t rasterised_ = 0;
  std::map<std::tuple<std::string, int, bool>, TTF_Font*> fonts_;  // null: failed to open (logged once)
  std::unordered_set<std::string> missingLogged_;
  std::list<Entry> entries_;  // most recently used first
  std::unordered_map<std::string_view, std::list<Entry>::iterator> index_;
  std::string key_, line_, joined_;
  std::vector<std::string_view> lines_;
};

}  // namespace eng
