#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <atomic>
#include <climits>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/Log.h"
#include "engine/ReflectionJson.h"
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

// Decoders allocate for the size a header declares before they find out the data is not there, so a
// few bytes could ask for gigabytes. GPUs commonly cap a side at 8192; the pixel cap keeps one RGBA
// copy at 64 MB (decoding holds three for a moment).
constexpr uint32_t kMaxSide = 8192;
constexpr uint64_t kMaxPixels = 4096u * 4096u;

enum class PictureFormat { Unknown, Png, Jpeg };

struct PictureHeader {
  PictureFormat format = PictureFormat::Unknown;
  uint32_t width = 0;  // 0 x 0 when the header could not be read
  uint32_t height = 0;
};

uint32_t BigEndian(const std::string& b, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = 0; i < bytes; ++i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
  return v;
}

// PNG: the signature, then IHDR, which must come first, holding width and height.
void ReadPngSize(const std::string& b, PictureHeader& h) {
  if (b.size() < 24 || b.compare(12, 4, "IHDR") != 0) return;
  h.width = BigEndian(b, 16, 4);
  h.height = BigEndian(b, 20, 4);
}

// JPEG: walks the marker segments after SOI up to the first frame header (SOFn); the scan (SOS) or the
// end (EOI) before one means there is no size to trust.
void ReadJpegSize(const std::string& b, PictureHeader& h) {
  size_t i = 2;
  while (i < b.size()) {
    if (static_cast<unsigned char>(b[i]) != 0xFF) {
      ++i;  // stray bytes between segments; the decoder skips them as well
      continue;
    }
    while (i < b.size() && static_cast<unsigned char>(b[i]) == 0xFF) ++i;  // fill bytes
    if (i >= b.size()) return;
    const unsigned char marker = static_cast<unsigned char>(b[i++]);
    // A stuffed zero is no marker, and these markers have no length.
    if (marker == 0x00 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;
    if (marker == 0xD8 || marker == 0xD9 || marker == 0xDA) return;
    if (i + 2 > b.size()) return;
    const uint32_t length = BigEndian(b, i, 2);
    if (length < 2) return;
    const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) {
      if (length < 7 || i + 7 > b.size()) return;
      h.height = BigEndian(b, i + 3, 2);
      h.width = BigEndian(b, i + 5, 2);
      return;
    }
    i += length;
  }
}

PictureHeader ReadHeader(const std::string& b) {
  PictureHeader h;
  if (b.size() >= 8 && b.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0) {
    h.format = PictureFormat::Png;
    ReadPngSize(b, h);
  } else if (b.size() >= 3 && b.compare(0, 3, "\xFF\xD8\xFF") == 0) {
    h.format = PictureFormat::Jpeg;
    ReadJpegSize(b, h);
  }
  return h;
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
  // Only PNG and JPEG are pictures here; left to itself SDL_image would take any format it knows,
  // each with a header of its own to trust.
  const PictureHeader header = ReadHeader(bytes);
  if (header.format == PictureFormat::Unknown) {
    Log::Error("Texture", "cannot decode " + source + ": not a PNG or JPEG picture");
    return nullptr;
  }
  if (header.width == 0 || header.height == 0) {
    Log::Error("Texture", "cannot decode " + source + ": no picture size in its header");
    return nullptr;
  }
  if (header.width > kMaxSide || header.height > kMaxSide ||
      uint64_t{header.width} * header.height > kMaxPixels) {
    Log::Error("Texture", "cannot decode " + source + ": " + std::to_string(header.width) + "x" +
                              std::to_string(header.height) + " pixels is too large (at most " +
                              std::to_string(kMaxSide) + " a side and " + std::to_string(kMaxPixels) +
                              " in all)");
    return nullptr;
  }
  if (bytes.size() > INT_MAX) {  // SDL's memory streams count in int
    Log::Error("Texture",
               "cannot decode " + source + ": " + std::to_string(bytes.size()) + " bytes is too large");
    return nullptr;
  }
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) {
    Log::Error("Texture", "cannot read " + source + ": " + SDL_GetError());
    return nullptr;
  }
  SDL_Surface* loaded = header.format == PictureFormat::Png ? IMG_LoadPNG_RW(rw) : IMG_LoadJPG_RW(rw);
  SDL_RWclose(rw);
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
