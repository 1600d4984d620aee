// Texture::Decode reads a picture's declared size before decoding, so a hostile header cannot make
// it allocate gigabytes.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/Texture.h"
#include "support/TestSupport.h"

namespace eng {
namespace {

void Put32(std::string& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xFF);
}

void Put16(std::string& out, uint32_t v) {
  out += static_cast<char>((v >> 8) & 0xFF);
  out += static_cast<char>(v & 0xFF);
}

uint32_t Crc32(std::string_view bytes) {
  uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char b : bytes) {
    crc ^= b;
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

void PutChunk(std::string& out, std::string_view type, std::string_view data) {
  Put32(out, static_cast<uint32_t>(data.size()));
  const std::string body = std::string(type) + std::string(data);
  out += body;
  Put32(out, Crc32(body));
}

// A well-formed PNG start (signature, IHDR with a valid CRC) declaring w x h RGBA pixels and no data:
// enough for a decoder to believe the size and allocate for it.
std::string PngHeader(uint32_t w, uint32_t h) {
  std::string png = "\x89PNG\r\n\x1a\n";
  std::string ihdr;
  Put32(ihdr, w);
  Put32(ihdr, h);
  ihdr += std::string("\x08\x06\x00\x00\x00", 5);  // 8-bit RGBA, no interlace
  PutChunk(png, "IHDR", ihdr);
  PutChunk(png, "IEND", "");
  return png;
}

// A JPEG start with an APP0 segment, fill bytes and a frame header (SOF `sof`) declaring w x h, then
// the end marker: the marker walk of a header reader, without the tables a decoder needs.
std::string JpegHeader(uint32_t w, uint32_t h, unsigned char sof = 0xC0) {
  std::string jpg = "\xFF\xD8";
  jpg += "\xFF\xE0";
  Put16(jpg, 16);
  jpg += std::string("JFIF\0\x01\x01\x00\x00\x01\x00\x01\x00\x00", 14);
  jpg += "\xFF\xFF";  // fill bytes may precede any marker
  jpg += static_cast<char>(0xFF);
  jpg += static_cast<char>(sof);
  Put16(jpg, 11);
  jpg += '\x08';
  Put16(jpg, h);
  Put16(jpg, w);
  jpg += std::string("\x01\x01\x11\x00", 4);  // one grey component
  jpg += "\xFF\xD9";
  return jpg;
}

enum class Format { Png, Jpeg, Bmp };

// A real picture of w x h pixels encoded by SDL_image (or SDL for BMP).
std::string Encoded(int w, int h, Format format) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  EXPECT_NE(s, nullptr) << SDL_GetError();
  if (!s) return {};
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 10, 200, 30, 255));
  test::TempDir dir;
  const auto file = dir.path() / "picture";
  int rc = -1;
  switch (format) {
    case Format::Png:
      rc = IMG_SavePNG(s, file.c_str());
      break;
    case Format::Jpeg:
      rc = IMG_SaveJPG(s, file.c_str(), 90);
      break;
    case Format::Bmp:
      rc = SDL_SaveBMP(s, file.c_str());
      break;
  }
  SDL_FreeSurface(s);
  EXPECT_EQ(rc, 0) << IMG_GetError();
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A real PNG whose IHDR (CRC fixed up) now declares w x h: the pixel data no longer fits, which a
// decoder only finds out after allocating for the declared size.
std::string PngClaiming(uint32_t w, uint32_t h) {
  std::string png = Encoded(4, 4, Format::Png);
  std::string size;
  Put32(size, w);
  Put32(size, h);
  png.replace(16, 8, size);
  std::string crc;
  Put32(crc, Crc32(std::string_view(png).substr(12, 17)));
  png.replace(29, 4, crc);
  return png;
}

// A real baseline JPEG whose frame header now declares w x h, optionally as another SOF kind. libjpeg
// decodes it at that size, grey where data is missing, so 30000 x 30000 would take gigabytes.
std::string JpegClaiming(uint32_t w, uint32_t h, unsigned char sof = 0xC0) {
  std::string jpg = Encoded(4, 4, Format::Jpeg);
  const size_t at = jpg.find("\xFF\xC0");
  EXPECT_NE(at, std::string::npos);
  if (at == std::string::npos) return {};
  jpg[at + 1] = static_cast<char>(sof);
  std::string size;
  Put16(size, h);
  Put16(size, w);
  jpg.replace(at + 5, 4, size);
  return jpg;
}

struct SizeCase {
  const char* name;
  std::string bytes;
  int width = 0;  // 0: refused
  int height = 0;
};

// 8192 a side and 4096 x 4096 pixels in all are the most a picture may have.
TEST(TextureDecodeLimit, RefusesDeclaredSizesPastTheLimitBeforeDecoding) {
  const SizeCase cases[] = {
      {"png 30000x30000", PngClaiming(30000, 30000)},
      {"png 8193x1", PngClaiming(8193, 1)},
      {"png 1x8193", PngClaiming(1, 8193)},
      {"png 4097x4097", PngClaiming(4097, 4097)},
      {"png 2^31-1 square", PngClaiming(0x7FFFFFFF, 0x7FFFFFFF)},
      {"png header only, 30000x30000", PngHeader(30000, 30000)},
      {"jpeg 30000x30000", JpegClaiming(30000, 30000)},
      {"jpeg 8193x1", JpegClaiming(8193, 1)},
      {"jpeg 20000x20000 progressive", JpegClaiming(20000, 20000, 0xC2)},
      {"jpeg header with fill bytes, 65535x65535", JpegHeader(65535, 65535)},
      {"png 8192x2", Encoded(8192, 2, Format::Png), 8192, 2},
      {"png 2x8192", Encoded(2, 8192, Format::Png), 2, 8192},
      {"jpeg 8192x1", Encoded(8192, 1, Format::Jpeg), 8192, 1},
      {"jpeg 5x3", Encoded(5, 3, Format::Jpeg), 5, 3},
  };
  for (const SizeCase& c : cases) {
    SCOPED_TRACE(c.name);
    test::LogCapture log;
    const std::string source = std::string("Pictures/") + c.name + ".png";
    std::unique_ptr<Texture> tex = Texture::Decode(c.bytes, source);
    if (c.width == 0) {
      EXPECT_EQ(tex, nullptr);
      ASSERT_EQ(log.Count(LogLevel::Error), 1);
      EXPECT_TRUE(log.Contains(source));
      EXPECT_TRUE(log.Contains("too large")) << log.Messages().front();
    } else {
      ASSERT_NE(tex, nullptr);
      EXPECT_EQ(tex->width(), c.width);
      EXPECT_EQ(tex->height(), c.height);
      EXPECT_EQ(log.Count(LogLevel::Error), 0);
    }
  }
}

// Only PNG and JPEG are pictures here: other formats SDL_image would accept are refused, so their
// headers cannot declare sizes either.
TEST(TextureDecodeLimit, RefusesWhatIsNotAWholePngOrJpegHeader) {
  const std::string png = Encoded(3, 2, Format::Png);
  const SizeCase cases[] = {
      {"bmp", Encoded(3, 2, Format::Bmp)},
      {"png cut inside IHDR", png.substr(0, 20)},
      {"png signature only", png.substr(0, 8)},
      {"jpeg without a frame header", std::string("\xFF\xD8\xFF\xDA\x00\x02\xFF\xD9", 8)},
      {"jpeg cut inside its frame header", JpegHeader(16, 16).substr(0, 27)},
      {"jpeg of zero height", JpegHeader(16, 0)},
  };
  for (const SizeCase& c : cases) {
    SCOPED_TRACE(c.name);
    test::LogCapture log;
    EXPECT_EQ(Texture::Decode(c.bytes, "odd.png"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("odd.png"));
  }
}

}  // namespace
}  // namespace eng
