#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <atomic>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/Log.h"
#include "engine/render/Font.h"

namespace eng {

ENG_REGISTER(Texture, "Texture") {}

ENG_REGISTER(Sprite, "Sprite") {
  t.Field("texture", &Sprite::texture)
      .Field("pivot", &Sprite::pivot)
      .Field("border", &Sprite::border)
      .Field("pixelsPerUnit", &Sprite::pixelsPerUnit);
}

namespace {

// Versions are unique across all textures, so a backend cache can never mistake one texture's pixels for
// another's even when an address is reused.
uint64_t NextVersion() {
  static std::atomic<uint64_t> counter{0};
  return ++counter;
}

bool ReadBytes(const std::filesystem::path& file, std::string& out) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), {});
  return !in.bad();
}

std::unique_ptr<Asset> LoadTexture(const std::filesystem::path& file) {
  std::string bytes;
  if (!ReadBytes(file, bytes)) {
    Log::Error("Texture", "cannot read " + file.string());
    return nullptr;
  }
  return Texture::Decode(bytes, file.string());
}

std::unique_ptr<Asset> LoadFont(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) {
    Log::Error("Font", "cannot read " + file.string());
    return nullptr;
  }
  // The shaper opens the face per size when text first needs it.
  return std::make_unique<Font>(file);
}

[[maybe_unused]] const bool kLoadersRegistered = [] {
  Resources::RegisterLoader(Texture::StaticType(), {".png", ".jpg", ".jpeg"}, LoadTexture);
  Resources::RegisterLoader(Font::StaticType(), {".ttf", ".ttc", ".otf"}, LoadFont);
  return true;
}();

}  // namespace

Texture::Texture(int w, int h, std::vector<uint8_t> rgba) {
  SetPixels(w, h, std::move(rgba));
}

void Texture::SetPixels(int w, int h, std::vector<uint8_t> rgba) {
  if (w < 0 || h < 0) w = h = 0;
  size_t expected = static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
  if (rgba.size() != expected) {
    // A short buffer would make every backend read past its end; keep the size and blank the rest.
    Log::Error("Texture", "pixel buffer of " + std::to_string(rgba.size()) + " bytes for " +
                              std::to_string(w) + "x" + std::to_string(h));
    rgba.resize(expected, 0);
  }
  width_ = w;
  height_ = h;
  pixels_ = std::move(rgba);
  version_ = NextVersion();
}

Color Texture::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
  const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

std::unique_ptr<Texture> Texture::Decode(const std::string& bytes, const std::string& source) {
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) {
    Log::Error("Texture", "cannot read " + source + ": " + SDL_GetError());
    return nullptr;
  }
  SDL_Surface* loaded = IMG_Load_RW(rw, 1);
  if (!loaded) {
    Log::Error("Texture", "cannot decode " + source + ": " + IMG_GetError());
    return nullptr;
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) {
    Log::Error("Texture", "cannot convert " + source + ": " + SDL_GetError());
    return nullptr;
  }
  const int w = rgba->w, h = rgba->h;
  const size_t row = static_cast<size_t>(w) * 4;
  std::vector<uint8_t> pixels(row * h);
  SDL_LockSurface(rgba);
  for (int y = 0; y < h; ++y)
    std::memcpy(&pixels[y * row],
                static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch, row);
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return std::make_unique<Texture>(w, h, std::move(pixels));
}

Vec4 Sprite::outerUV() const {
  const Texture* tex = texture.get();
  if (!tex || tex->width() <= 0 || tex->height() <= 0) return {0, 0, 1, 1};
  const float w = static_cast<float>(tex->width()), h = static_cast<float>(tex->height());
  return {rect.xMin() / w, rect.yMin() / h, rect.xMax() / w, rect.yMax() / h};
}

}  // namespace eng
