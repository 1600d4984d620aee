/*
 * Checks drawing, text and window input by their visible results. The offscreen tests fill a
 * DrawList, draw it, read the frame into pixels_ and look at single pixels with y up, although the
 * buffer starts with the top row. The fast path for rectangles is compared with the geometry path
 * away from edges, or with colours worked out by hand. The platform tests send SDL events and then
 * start a new Input frame before asking what arrived. Tests that need a real font skip themselves
 * or adapt when none is installed.
 */
#include <SDL.h>
#include <SDL_ttf.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/render/DrawList.h"
#include "engine/render/Font.h"
#include "engine/render/Headless.h"
#include "engine/render/SdlPlatform.h"
#include "engine/render/SdlRender.h"
#include "engine/render/SdlText.h"
#include "engine/render/Texture.h"
#include "support/TestSupport.h"

namespace eng {
namespace {

using Rgba = std::array<int, 4>;

// Counts the bytes that are not UTF-8 continuation bytes (binary 10xxxxxx), which leaves one per
// character. The two characters 奖励 take six bytes, four of them continuations, so the result is 2.
size_t CodePoints(std::string_view s) {
  size_t n = 0;
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}

// ---- Headless shaper and the shared line breaking ----

struct WrapCase {
  const char* name;
  std::string text;
  // In pixels; 0 sets no limit, and only newlines then break the text.
  float wrapWidth;
  bool wrap;
  float lineSpacing;
  std::vector<std::string> lines;
  // The widest line by the sum of the line heights. Lines "ab" and "cd" at spacing 1.5 give 20 by
  // 2 * 20 * 1.5 = 60.
  Vec2 size;
};

// Runs each case through BreakLines alone and then through the shaper, so a wrong size can be
// traced either to the breaking or to the measuring.
TEST(RenderHeadlessText, MeasuresAndWrapsAsAMonospaceFont) {
  // Size 20: every code point is 10 px wide and a line 20 px high (times the spacing).
  const WrapCase cases[] = {
      {"empty", "", 0, true, 1, {}, {0, 0}},
      {"no wrap width", "abcd efgh", 0, true, 1, {"abcd efgh"}, {90, 20}},
      {"fits exactly", "ab cd", 50, true, 1, {"ab cd"}, {50, 20}},
      {"breaks at the space", "ab cd", 40, true, 1, {"ab", "cd"}, {20, 40}},
      {"a run of spaces is dropped", "ab   cd", 40, true, 1, {"ab", "cd"}, {20, 40}},
      {"wrapping off", "ab cd", 40, false, 1, {"ab cd"}, {50, 20}},
      {"a word wider than the line splits", "abcdefghij", 40, true, 1, {"abcd", "efgh", "ij"}, {40, 60}},
      {"newlines, trailing one included", "a\nbc\n", 0, true, 1, {"a", "bc", ""}, {20, 60}},
      {"CJK breaks anywhere", "奖励已经领取过啦", 45, true, 1, {"奖励已经", "领取过啦"}, {40, 40}},
      {"a word after CJK moves as a whole", "奖励abc", 40, true, 1, {"奖励", "abc"}, {30, 40}},
      {"line spacing", "ab cd", 40, true, 1.5f, {"ab", "cd"}, {20, 60}},
  };
  HeadlessTextShaper shaper;
  for (const WrapCase& c : cases) {
    SCOPED_TRACE(c.name);
    TextStyle style;
    style.size = 20;
    style.wrap = c.wrap;
    style.wrapWidth = c.wrapWidth;
    style.lineSpacing = c.lineSpacing;

    std::vector<std::string_view> lines;
    // BreakLines has no switch for wrapping, so a width of 0 is passed when the style turns it
    // off. The callback's 10 pixels per code point is half the font size of 20, the same rule the
    // shaper is expected to follow.
    BreakLines(
        c.text, c.wrap ? c.wrapWidth : 0, [](std::string_view s) { return 10.0f * CodePoints(s); }, lines);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.end()), c.lines);

    EXPECT_EQ(shaper.Measure(c.text, style), c.size);
    TextImage img = shaper.Render(c.text, style);
    EXPECT_EQ(img.size, c.size);
    EXPECT_EQ(img.lines, static_cast<int>(c.lines.size()));
    // The headless shaper lays text out but rasterises nothing, so callers must cope with a null
    // texture.
    EXPECT_EQ(img.texture, nullptr);
  }
}

// ---- Draw lists and the null backend ----

TEST(RenderDrawList, ReusesCommandsWithoutLeakingOldState) {
  DrawList list;
  Texture tex(1, 1, {255, 0, 0, 255});
  DrawCommand& first = list.Add();
  first.vertices.resize(6);
  first.texture = &tex;
  first.grey = first.clipped = true;
  first.text = "old";
  // Taken before Clear, to be compared with the buffer the reused command gets. The second resize
  // asks for the same six vertices, so the kept capacity is enough and the address must not
  // change.
  const UIVertex* storage = first.vertices.data();

  list.Clear();
  DrawCommand& again = list.Add();
  EXPECT_EQ(list.size(), 1u);
  EXPECT_TRUE(again.vertices.empty());
  EXPECT_EQ(again.texture, nullptr);
  EXPECT_FALSE(again.grey || again.clipped);
  EXPECT_TRUE(again.text.empty());
  again.vertices.resize(6);
  EXPECT_EQ(again.vertices.data(), storage);  // steady frames do not reallocate
}

// The list is cleared and refilled after Draw, so a backend that kept only a pointer to it would
// report one command reading "changed" here.
TEST(RenderNullBackend, KeepsAnIndependentCopyOfTheLastFrame) {
  NullRenderBackend backend;
  EXPECT_EQ(backend.width(), 720);
  EXPECT_EQ(backend.height(), 1560);
  DrawList list;
  list.Add().text = "first";
  list.Add().text = "second";
  backend.Draw(list, {0, 0, 1, 1});
  list.Clear();
  list.Add().text = "changed";

  ASSERT_EQ(backend.lastList().size(), 2u);
  EXPECT_EQ(backend.lastList()[1].text, "second");
  EXPECT_EQ(backend.lastClear(), (Color{0, 0, 1, 1}));
  // There are no pixels to save, so the call reports failure.
  EXPECT_FALSE(backend.SaveScreenshot("unused.png"));
}

// ---- Offscreen SDL backend ----

class RenderOffscreen : public ::testing::Test {
 protected:
  // Width and height differ, so swapped axes cannot go unnoticed.
  static constexpr int kW = 64, kH = 48;
  static constexpr Color kBlack{0, 0, 0, 1};

  void SetUp() override {
    backend_ = SdlRenderBackend::CreateOffscreen(kW, kH);
    ASSERT_NE(backend_, nullptr);
  }

  // Two triangles covering r (screen pixels, y up) with the whole texture.
  static DrawCommand& AddQuad(DrawList& list, Rect r, Color c, const Texture* tex = nullptr) {
    DrawCommand& cmd = list.Add();
    cmd.texture = tex;
    // v runs from 0 at the bottom to 1 at the top, so the texture's first row, which is its top
    // one, ends up at yMax.
    const UIVertex bl{{r.xMin(), r.yMin(), 0}, c, {0, 0}}, br{{r.xMax(), r.yMin(), 0}, c, {1, 0}};
    const UIVertex tr{{r.xMax(), r.yMax(), 0}, c, {1, 1}}, tl{{r.xMin(), r.yMax(), 0}, c, {0, 1}};
    // The diagonal runs from bottom left to top right, and both triangles use it. AppendQuad
    // shares that diagonal but lists the corners in a different order.
    cmd.vertices = {bl, br, tr, bl, tr, tl};
    return cmd;
  }

  // Leaves the frame in pixels_ for At to read, replacing the one before. A failed ASSERT returns
  // from this helper only, not from the test that called it.
  void DrawAndRead(const DrawList& list, Color clear = kBlack) {
    backend_->Draw(list, clear);
    ASSERT_TRUE(backend_->ReadPixels(pixels_));
  }

  // The pixel whose lower-left corner is (x, y), y up.
  Rgba At(int x, int y) const {
    // Turns y over, as the buffer stores the top row first, with four bytes per pixel. At(8, 24)
    // reads row 48 - 1 - 24 = 23 and so starts at byte (23 * 64 + 8) * 4 = 5920.
    const size_t i = (static_cast<size_t>(kH - 1 - y) * kW + x) * 4;
    return {pixels_[i], pixels_[i + 1], pixels_[i + 2], pixels_[i + 3]};
  }

  // Half open, so rects that touch share no pixel: {8, 16, 20, 10} holds x from 8 to 27 and y from
  // 16 to 25.
  static bool Inside(Rect r, int x, int y) {
    return x >= r.xMin() && x < r.xMax() && y >= r.yMin() && y < r.yMax();
  }

  // Four texels of one colour, so scaling or filtering cannot alter what is drawn and only tint,
  // grey and blending show.
  static Texture SolidTexture(Rgba c) {
    std::vector<uint8_t> px;
    for (int i = 0; i < 4; ++i)
      for (int v : c) px.push_back(static_cast<uint8_t>(v));
    return Texture(2, 2, std::move(px));
  }

  // w x h texels in four quadrants: red, green (top row); blue, half-transparent white (bottom row).
  static Texture QuadrantTexture(int w, int h) {
    std::vector<uint8_t> px;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        // Here y counts down from the top row, unlike on the screen. At 12 x 8 the right half
        // starts at column 6 and the bottom half at row 4.
        const bool right = x >= w / 2, bottom = y >= h / 2;
        const Rgba c = !bottom ? (right ? Rgba{0, 255, 0, 255} : Rgba{255, 0, 0, 255})
                               : (right ? Rgba{255, 255, 255, 128} : Rgba{0, 0, 255, 255});
        for (int v : c) px.push_back(static_cast<uint8_t>(v));
      }
    return Texture(w, h, std::move(px));
  }

  // A quad as the UI emits it: BL, TL, TR, TR, BR, BL; uv is (xMin, yMin, xMax, yMax).
  static void AppendQuad(DrawCommand& cmd, Rect r, Color c, Vec4 uv = {0, 0, 1, 1}) {
    // The left corners take uv.x and the right ones uv.z, so passing {1, 0, 0, 1} mirrors the
    // texture without moving the quad.
    const UIVertex bl{{r.xMin(), r.yMin(), 0}, c, {uv.x, uv.y}}, tl{{r.xMin(), r.yMax(), 0}, c, {uv.x, uv.w}};
    const UIVertex tr{{r.xMax(), r.yMax(), 0}, c, {uv.z, uv.w}}, br{{r.xMax(), r.yMin(), 0}, c, {uv.z, uv.y}};
    cmd.vertices.insert(cmd.vertices.end(), {bl, tl, tr, tr, br, bl});
  }

  // Returns a copy, because the next draw overwrites pixels_ and the tests compare two frames. The
  // chosen path stays in force on the backend afterwards.
  std::vector<uint8_t> Render(const DrawList& list, bool fast, Color clear = kBlack) {
    backend_->SetRectFastPath(fast);
    DrawAndRead(list, clear);
    return pixels_;
  }

  // The same addressing as At, for a frame that was set aside.
  static Rgba PixelOf(const std::vector<uint8_t>& px, int x, int y) {
    const size_t i = (static_cast<size_t>(kH - 1 - y) * kW + x) * 4;
    return {px[i], px[i + 1], px[i + 2], px[i + 3]};
  }

  // The largest gap in a single channel, alpha included: {255, 0, 0, 255} against {253, 1, 0, 255}
  // gives 2. Small gaps do not add up across channels.
  static int Difference(Rgba a, Rgba b) {
    int d = 0;
    for (int c = 0; c < 4; ++c) d = std::max(d, std::abs(a[c] - b[c]));
    return d;
  }

  // Whether the pixel at (x, y) lies within a pixel and a half of an edge of one of the rects. SDL's
  // geometry path turns rects into blits by truncating position and size apart, so its edges land up to
  // that far from where the pixel centres put them.
  static bool NearAnEdge(const std::vector<Rect>& rects, int x, int y) {
    const float cx = x + 0.5f, cy = y + 0.5f;
    for (const Rect& r : rects) {
      // An edge counts only along its own length, widened by the same margin, so the endless line
      // through it does not rule out pixels elsewhere. With the rect {8, 16, 20, 10} and y = 20,
      // pixel 8 is near the left edge (0.5 away) while pixel 9, exactly 1.5 away, is compared.
      const bool alongY = cy > r.yMin() - 1.5f && cy < r.yMax() + 1.5f;
      const bool alongX = cx > r.xMin() - 1.5f && cx < r.xMax() + 1.5f;
      if (alongY && (std::abs(cx - r.xMin()) < 1.5f || std::abs(cx - r.xMax()) < 1.5f)) return true;
      if (alongX && (std::abs(cy - r.yMin()) < 1.5f || std::abs(cy - r.yMax()) < 1.5f)) return true;
    }
    return false;
  }

  std::unique_ptr<SdlRenderBackend> backend_;
  // The last frame read back, RGBA, top row first. At is meaningful only after DrawAndRead has
  // filled it.
  std::vector<uint8_t> pixels_;
};

TEST_F(RenderOffscreen, UntexturedQuadsFillExactlyTheirRectAndBlend) {
  // The rects lie apart, so each pixel has a single expected colour. The veil sits on the bottom
  // row, where an error of one in the y flip would push it off the frame or leave a gap.
  const Rect red{8, 16, 20, 10}, veil{40, 0, 10, 10};
  DrawList list;
  AddQuad(list, red, {1, 0, 0, 1});
  AddQuad(list, veil, {1, 1, 1, 0.5f});
  DrawAndRead(list);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      SCOPED_TRACE(::testing::Message() << "pixel " << x << "," << y);
      if (Inside(red, x, y)) {
        ASSERT_EQ(At(x, y), (Rgba{255, 0, 0, 255}));
      } else if (Inside(veil, x, y)) {
        const Rgba p = At(x, y);
        // White at half alpha over black comes to about 128; the margin allows for rounding. The
        // three channels still have to agree exactly.
        ASSERT_NEAR(p[0], 128, 2);
        ASSERT_EQ(p[0], p[1]);
        ASSERT_EQ(p[1], p[2]);
      } else {
        ASSERT_EQ(At(x, y), (Rgba{0, 0, 0, 255}));
      }
    }
}

TEST_F(RenderOffscreen, TexturedQuadKeepsTheTexturesTopRowOnTop) {
  // Row 0 (the top): red, green; row 1: blue, white.
  Texture tex(2, 2, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255});
  DrawList list;
  AddQuad(list, {0, 0, 32, 32}, {1, 1, 1, 1}, &tex);
  DrawAndRead(list);
  // The 32-pixel quad shows each texel as a 16-pixel square, and these probes sit in the middle of
  // the squares, away from any blending between neighbours.
  EXPECT_EQ(At(8, 24), (Rgba{255, 0, 0, 255}));
  EXPECT_EQ(At(24, 24), (Rgba{0, 255, 0, 255}));
  EXPECT_EQ(At(8, 8), (Rgba{0, 0, 255, 255}));
  EXPECT_EQ(At(24, 8), (Rgba{255, 255, 255, 255}));
  EXPECT_EQ(At(40, 8), (Rgba{0, 0, 0, 255}));
}

TEST_F(RenderOffscreen, ClipLimitsOnlyItsOwnCommand) {
  // Without the flip the clip would land on y 10 to 17 instead of 30 to 37.
  const Rect clip{10, 30, 16, 8}, after{50, 2, 4, 4};  // away from the middle, so a missed y flip shows
  DrawList list;
  DrawCommand& clipped = AddQuad(list, {0, 0, kW, kH}, {1, 0, 0, 1});
  clipped.clipped = true;
  clipped.clip = clip;
  // Has no clip and lies wholly outside the first one, so it disappears if the clip is still set
  // on the renderer when this command is drawn.
  AddQuad(list, after, {0, 1, 0, 1});
  DrawAndRead(list);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      SCOPED_TRACE(::testing::Message() << "pixel " << x << "," << y);
      const Rgba expected = Inside(clip, x, y)    ? Rgba{255, 0, 0, 255}
                            : Inside(after, x, y) ? Rgba{0, 255, 0, 255}
                                                  : Rgba{0, 0, 0, 255};
      ASSERT_EQ(At(x, y), expected);
    }
}

// Draws one texture grey and then plain in a single frame. The grey version has to be kept apart
// from the normal one, or the second quad would come out grey as well.
TEST_F(RenderOffscreen, GreyDesaturatesWithoutChangingTheNormalDraw) {
  Texture red = SolidTexture({255, 0, 0, 255});
  DrawList list;
  AddQuad(list, {0, 0, 16, 16}, {1, 1, 1, 1}, &red).grey = true;
  AddQuad(list, {16, 0, 16, 16}, {1, 1, 1, 1}, &red);
  DrawAndRead(list);
  const Rgba grey = At(8, 8);
  EXPECT_EQ(grey[0], grey[1]);
  EXPECT_EQ(grey[1], grey[2]);
  EXPECT_NEAR(grey[0], 77, 2);  // red's luminance
  EXPECT_EQ(At(24, 8), (Rgba{255, 0, 0, 255}));
}

// The second draw of unchanged pixels must not upload again. After SetPixels the same Texture
// object uploads once more, and the cache still holds one entry because the old copy is replaced,
// not joined by another.
TEST_F(RenderOffscreen, ReuploadsATextureOnlyWhenItsPixelsChange) {
  Texture tex = SolidTexture({255, 0, 0, 255});
  DrawList list;
  AddQuad(list, {0, 0, 16, 16}, {1, 1, 1, 1}, &tex);
  DrawAndRead(list);
  DrawAndRead(list);
  EXPECT_EQ(backend_->uploadCount(), 1u);
  EXPECT_EQ(At(8, 8), (Rgba{255, 0, 0, 255}));

  std::vector<uint8_t> green;
  for (int i = 0; i < 4; ++i) green.insert(green.end(), {0, 255, 0, 255});
  tex.SetPixels(2, 2, green);
  DrawAndRead(list);
  EXPECT_EQ(backend_->uploadCount(), 2u);
  EXPECT_EQ(At(8, 8), (Rgba{0, 255, 0, 255}));
  EXPECT_EQ(backend_->cachedTextureCount(), 1u);
}

TEST_F(RenderOffscreen, ScreenshotDecodesBackToTheSamePixels) {
  // Includes a half-transparent and a fully transparent texel, so blended colours are part of the
  // frame that gets saved.
  Texture tex(2, 2, {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 255, 255, 255, 255, 0});
  DrawList list;
  AddQuad(list, {4, 4, 20, 30}, {1, 1, 1, 1}, &tex);
  AddQuad(list, {30, 10, 20, 20}, {0.2f, 0.6f, 1, 1});
  DrawAndRead(list, {0.1f, 0.2f, 0.3f, 1});

  test::TempDir dir;
  const auto file = dir.path() / "frame.png";
  ASSERT_TRUE(backend_->SaveScreenshot(file));
  std::ifstream in(file, std::ios::binary);
  const std::string bytes(std::istreambuf_iterator<char>(in), {});
  auto decoded = Texture::Decode(bytes, file.string());
  ASSERT_NE(decoded, nullptr);
  EXPECT_EQ(decoded->width(), kW);
  EXPECT_EQ(decoded->height(), kH);
  // PNG is lossless, so the bytes must match exactly. A swapped channel order or a flipped row
  // order would fail here.
  EXPECT_EQ(decoded->pixels(), pixels_);
}

// ---- Fills and blits for axis-aligned quads ----

struct FastQuad {
  Rect rect;
  Color color;
  // The whole texture unless a case says otherwise, in the order xMin, yMin, xMax, yMax.
  Vec4 uv{0, 0, 1, 1};
};

// size x size texels: 2-texel red corners and green edges, a blue middle.
Texture SlicedTexture(int size) {
  std::vector<uint8_t> px;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Counts in how many directions the texel lies in the 2-texel border: 2 makes a corner, 1 an
      // edge, 0 the middle. At size 8, texel (0, 3) is in the border across x only and turns
      // green.
      const int edges = (x < 2 || x >= size - 2) + (y < 2 || y >= size - 2);
      const Rgba c = edges == 2   ? Rgba{255, 0, 0, 255}
                     : edges == 1 ? Rgba{0, 255, 0, 255}
                                  : Rgba{0, 0, 255, 255};
      for (int v : c) px.push_back(static_cast<uint8_t>(v));
    }
  return Texture(size, size, std::move(px));
}

// The nine quads of a sliced image of it: the borders drawn 4 pixels wide, the rest stretched.
constexpr float kSliceX[4] = {5.5f, 9.5f, 41.75f, 45.75f}, kSliceY[4] = {4.25f, 8.25f, 31, 35};
std::vector<FastQuad> NineQuads(const Texture& sliced) {
  // The border as a share of the texture: 2 / 8 = 0.25 for a width of 8, and a third for a width
  // of 6, which a float cannot hold exactly.
  const float border = 2.0f / static_cast<float>(sliced.width());
  const float uv[4] = {0, border, 1 - border, 1};
  std::vector<FastQuad> quads;
  // Works column by column. With a width of 8, x = 0 and y = 1 give the left edge piece: 5.5 to
  // 9.5 across, 8.25 to 31 up, with texture coordinates 0 to 0.25 and 0.25 to 0.75.
  for (int x = 0; x < 3; ++x)
    for (int y = 0; y < 3; ++y)
      quads.push_back({{kSliceX[x], kSliceY[y], kSliceX[x + 1] - kSliceX[x], kSliceY[y + 1] - kSliceY[y]},
                       {1, 1, 1, 1},
                       {uv[x], uv[y], uv[x + 1], uv[y + 1]}});
  return quads;
}

struct FastCase {
  const char* name;
  std::vector<FastQuad> quads;  // one command
  const Texture* texture = nullptr;
  bool grey = false;
  // Null draws unclipped. The case only points at the rect, which must outlive it.
  const Rect* clip = nullptr;
  std::vector<Rect> seams = {};  // where the texture changes colour inside a quad, so sampling may differ
};

// Each case is drawn once as geometry for reference and then three times on the fast path, leaving
// out pixels near edges, where the two round differently. The command counters make sure that the
// path meant was really the one taken.
TEST_F(RenderOffscreen, FastPathDrawsWhatGeometryDrawsAwayFromEdges) {
  const Texture small = QuadrantTexture(2, 2), exact = QuadrantTexture(12, 8);
  // 8 texels across, so its slices start on texture coordinates SDL's geometry path does not round off.
  const Texture sliced = SlicedTexture(8);
  const std::vector<FastQuad> nine = NineQuads(sliced);
  std::vector<FastQuad> manyColours, manyTints;
  // Twelve strips, each 3.5 wide and 4 apart, each in its own translucent colour, so a store for
  // fewer colours has to replace entries within one command.
  for (int i = 0; i < 12; ++i)
    manyColours.push_back({{4.f * i + 2, 10, 3.5f, 20}, {i / 12.f, 1 - i / 12.f, 0.5f, 0.4f}});
  // Twenty tints do not fit side by side, so the first twelve fill the lower row (y 4 to 34) and
  // the other eight a row above it (y 38 to 46). The texture is white, so each quad shows its
  // tint.
  for (int i = 0; i < 20; ++i)
    manyTints.push_back(
        {{4.f * (i % 12) + 0.5f, i < 12 ? 4.f : 38.f, 4, i < 12 ? 30.f : 8.f}, {1, i / 20.f, 0.3f, 0.9f}});
  const Rect clipTo{10.4f, 12.6f, 30, 20};
  const Rect smallQuad{4.4f, 6.6f, 30, 24}, exactQuad{20.3f, 10.6f, 12, 8};
  const Rect smallSeam{4.4f, 6.6f, 15, 12}, exactSeam{20.3f, 10.6f, 6, 4};  // a quadrant each
  const Texture white = SolidTexture({255, 255, 255, 255});
  const FastCase cases[] = {
      {.name = "opaque on whole pixels", .quads = {{{8, 16, 20, 10}, {1, 0, 0, 1}}}},
      {.name = "translucent", .quads = {{{40, 2, 11, 9}, {1, 1, 1, 0.5f}}}},
      {.name = "fractional edges", .quads = {{{3.3f, 5.7f, 20.45f, 9.5f}, {0, 1, 0, 1}}}},
      {.name = "half-pixel edges, translucent", .quads = {{{10.5f, 20.5f, 9, 7}, {1, 0.5f, 0, 0.7f}}}},
      {.name = "partly off the frame", .quads = {{{-6.5f, 40.25f, 20, 20}, {0, 0, 1, 1}}}},
      {.name = "more translucent colours than kept", .quads = manyColours},
      {.name = "clipped", .quads = {{{0, 0, kW, kH}, {1, 0, 0, 0.8f}}}, .clip = &clipTo},
      {.name = "scaled texture, tinted",
       .quads = {{smallQuad, {1, 0.5f, 0.25f, 1}}},
       .texture = &small,
       .seams = {smallSeam}},
      {.name = "scaled texture, tinted and translucent",
       .quads = {{smallQuad, {0.5f, 1, 1, 0.6f}}},
       .texture = &small,
       .seams = {smallSeam}},
      {.name = "texture at its own size",
       .quads = {{exactQuad, {1, 1, 1, 1}}},
       .texture = &exact,
       .seams = {exactSeam}},
      {.name = "texture at its own size, tinted grey",
       .quads = {{exactQuad, {0.2f, 1, 0.6f, 1}}},
       .texture = &exact,
       .grey = true,
       .seams = {exactSeam}},
      {.name = "mirrored texture",
       .quads = {{smallQuad, {1, 1, 1, 1}, {1, 0, 0, 1}}},
       .texture = &small,
       .seams = {smallSeam}},
      {.name = "sliced, nine quads", .quads = nine, .texture = &sliced},
      {.name = "more tints than kept", .quads = manyTints, .texture = &white},
  };
  const Color clear{0.2f, 0.4f, 0.6f, 1};
  // The clear colour in bytes: 0.2 * 255 = 51, 0.4 * 255 = 102 and 0.6 * 255 = 153.
  const Rgba clearPx{51, 102, 153, 255};
  for (const FastCase& c : cases) {
    SCOPED_TRACE(c.name);
    DrawList list;
    DrawCommand& cmd = list.Add();
    cmd.texture = c.texture;
    cmd.grey = c.grey;
    if (c.clip) {
      cmd.clipped = true;
      cmd.clip = *c.clip;
    }
    // The quads' own outlines are added below, but the clip's edges are not, so both paths have to
    // round a fractional clip to the same pixels.
    std::vector<Rect> edges = c.seams;
    for (const FastQuad& q : c.quads) {
      AppendQuad(cmd, q.rect, q.color, q.uv);
      edges.push_back(q.rect);
    }
    const std::vector<uint8_t> geometry = Render(list, false, clear);
    // A command goes one way as a whole: the nine slices count as one geometry command here and as
    // one rect command below.
    EXPECT_EQ(backend_->geometryCommands(), 1);
    // Three frames: tinted and scaled blits are remembered, then baked, then drawn from the bake.
    for (int frame = 1; frame <= 3; ++frame) {
      SCOPED_TRACE(::testing::Message() << "frame " << frame);
      const std::vector<uint8_t> fast = Render(list, true, clear);
      EXPECT_EQ(backend_->rectCommands(), 1);
      int inked = 0, off = 0;
      for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
          if (NearAnEdge(edges, x, y)) continue;
          const Rgba want = PixelOf(geometry, x, y), got = PixelOf(fast, x, y);
          // Counts compared pixels where the reference shows something other than the background.
          // Without it, a case whose pixels were all left out or empty would pass unseen.
          inked += Difference(want, clearPx) > 3;
          // off goes up only for a pixel that differs, because && stops early. The first five are
          // printed and the rest merely counted, which keeps a wholly wrong frame from flooding
          // the log.
          if (Difference(want, got) > 3 && ++off <= 5)
            ADD_FAILURE() << "pixel " << x << "," << y << ": " << ::testing::PrintToString(got)
                          << " instead of " << ::testing::PrintToString(want);
        }
      EXPECT_EQ(off, 0);
      EXPECT_GT(inked, 0) << "nothing drawn away from the edges";
    }
  }
}

// Gives the expected colour as a function of the place instead of taking it from a reference
// frame, for cases in which the geometry path cannot serve as one.
struct PlacedCase {
  const char* name;
  std::vector<FastQuad> quads;
  const Texture* texture;
  const Rect* clip;
  // The colour expected at a pixel centre; nullopt where two are near.
  std::function<std::optional<Rgba>(float x, float y)> expect;
};

// Where SDL's software renderer draws these wrongly even as geometry, the fast path must still be right.
TEST_F(RenderOffscreen, ScaledTexturesLandOnTheirTexels) {
  const Texture quadrants = QuadrantTexture(2, 2);
  const Texture thirds = SlicedTexture(6);  // slice edges at 1/3 and 2/3
  const Rect clipTo{10, 13, 30, 20};
  // The 40 x 40 quad starts at the origin, so its quadrants meet at (20, 20), and pixel centres
  // end in .5 and never fall on that line. The clip must cut the picture without rescaling it to
  // what is left. Half-transparent white over black gives 128.
  auto quadrantsClipped = [&](float x, float y) -> std::optional<Rgba> {
    if (x < clipTo.xMin() || x > clipTo.xMax() || y < clipTo.yMin() || y > clipTo.yMax())
      return Rgba{0, 0, 0, 255};
    if (y > 20) return x < 20 ? Rgba{255, 0, 0, 255} : Rgba{0, 255, 0, 255};
    return x < 20 ? Rgba{0, 0, 255, 255} : Rgba{128, 128, 128, 255};
  };
  // Gives no answer within 1.5 pixels of a slice line, since two colours may mix there. Elsewhere
  // the texture's own rule applies: in the border both ways is a corner, one way an edge, neither
  // the middle.
  auto slices = [](float x, float y) -> std::optional<Rgba> {
    for (float e : kSliceX)
      if (std::abs(x - e) < 1.5f) return std::nullopt;
    for (float e : kSliceY)
      if (std::abs(y - e) < 1.5f) return std::nullopt;
    if (x < kSliceX[0] || x > kSliceX[3] || y < kSliceY[0] || y > kSliceY[3]) return Rgba{0, 0, 0, 255};
    const int edges = (x < kSliceX[1] || x > kSliceX[2]) + (y < kSliceY[1] || y > kSliceY[2]);
    return edges == 2 ? Rgba{255, 0, 0, 255} : edges == 1 ? Rgba{0, 255, 0, 255} : Rgba{0, 0, 255, 255};
  };
  const PlacedCase cases[] = {
      {"scaled and cut by a clip", {{{0, 0, 40, 40}, {1, 1, 1, 1}}}, &quadrants, &clipTo, quadrantsClipped},
      {"sliced with borders a third of the texture", NineQuads(thirds), &thirds, nullptr, slices},
  };
  for (const PlacedCase& c : cases) {
    SCOPED_TRACE(c.name);
    DrawList list;
    DrawCommand& cmd = list.Add();
    cmd.texture = c.texture;
    cmd.clipped = c.clip != nullptr;
    if (c.clip) cmd.clip = *c.clip;
    for (const FastQuad& q : c.quads) AppendQuad(cmd, q.rect, q.color, q.uv);
    // Repeated because a scaled blit may be drawn from a stored result in later frames; each frame
    // has to be right, not just the first.
    for (int frame = 1; frame <= 3; ++frame) {
      SCOPED_TRACE(::testing::Message() << "frame " << frame);
      DrawAndRead(list);
      for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
          if (const std::optional<Rgba> want = c.expect(x + 0.5f, y + 0.5f)) {
            ASSERT_LE(Difference(At(x, y), *want), 2)
                << "pixel " << x << "," << y << ": " << ::testing::PrintToString(At(x, y));
          }
    }
  }
}

// A pixel belongs to the quad that holds its centre, so neighbours split a row of pixels cleanly
// wherever the cut falls. Half-white over black gives 128 once, about 191 if drawn twice, and 0 if
// missed.
TEST_F(RenderOffscreen, AdjacentQuadsOnFractionalEdgesNeitherOverlapNorLeaveAGap) {
  // Translucent, so a pixel drawn twice shows as brighter and one missed as the black background.
  const Color veil{1, 1, 1, 0.5f};
  const float x0 = 4.3f, x1 = 50.6f, y0 = 3.7f, y1 = 40.2f;
  // Pixel 20 has its centre at 20.5, so the cuts fall on it, just before it and just after it. The
  // strip from 7.25 to 7.75 is half a pixel wide but holds the centre 7.5, so it must fill exactly
  // one pixel.
  const std::vector<std::vector<float>> splits = {{20}, {20.5f}, {20.49f}, {20.51f}, {7.25f, 7.75f, 30.1f}};
  for (const auto& at : splits)
    for (bool vertical : {false, true})
      for (bool oneCommand : {true, false}) {
        SCOPED_TRACE(::testing::Message() << "split at " << at[0] << (vertical ? " across y" : " across x")
                                          << (oneCommand ? ", one command" : ", a command each"));
        DrawList list;
        // The outer edges go round the splits, so {20.5} across x becomes 4.3, 20.5, 50.6 and
        // yields two quads.
        std::vector<float> cuts = {vertical ? y0 : x0};
        cuts.insert(cuts.end(), at.begin(), at.end());
        cuts.push_back(vertical ? y1 : x1);
        for (size_t i = 0; i + 1 < cuts.size(); ++i) {
          // With one command, the later quads are appended to the first command; otherwise each
          // quad gets its own, so the seam is tested both within a command and between two.
          DrawCommand& cmd = oneCommand && i > 0 ? list[0] : list.Add();
          const Rect r = vertical ? Rect{x0, cuts[i], x1 - x0, cuts[i + 1] - cuts[i]}
                                  : Rect{cuts[i], y0, cuts[i + 1] - cuts[i], y1 - y0};
          AppendQuad(cmd, r, veil);
        }
        DrawAndRead(list);
        // Serves as the value for every pixel inside. Checking that it is near 128 first rules out
        // a sample that was itself drawn twice.
        const Rgba once = At(20, 20);
        ASSERT_NEAR(once[0], 128, 2);
        for (int y = 0; y < kH; ++y)
          for (int x = 0; x < kW; ++x) {
            // The pixels whose centres lie inside the whole rect, each drawn exactly once.
            const bool inside = x + 0.5f >= x0 && x + 0.5f < x1 && y + 0.5f >= y0 && y + 0.5f < y1;
            ASSERT_EQ(At(x, y), (inside ? once : Rgba{0, 0, 0, 255})) << "pixel " << x << "," << y;
          }
      }
}

// Holds raw triangles instead of rects, so a case can use corners or texture coordinates that
// AppendQuad cannot produce.
struct ShapeCase {
  const char* name;
  std::vector<UIVertex> vertices;
  const Texture* texture = nullptr;
  // The colour expected where a pixel lies well inside or outside; nullopt near the outline.
  std::function<std::optional<Rgba>(float x, float y)> expect;
};

// The rect path must turn these commands down, and the counters prove it did. The pixels are then
// checked against the shape's outline, with a band of 1.5 pixels on either side left open.
TEST_F(RenderOffscreen, WhatIsNotARectGoesThroughGeometryAndDrawsCorrectly) {
  const Color green{0, 1, 0, 1};
  const Rgba greenPx{0, 255, 0, 255}, blackPx{0, 0, 0, 255};
  const Vec2 c{32, 24};
  // Inside, outside or too close to call, for a shape given by a signed distance (negative inside).
  auto byDistance = [&](auto distance) {
    return [=](float x, float y) -> std::optional<Rgba> {
      const float d = distance(x, y);
      if (d < -1.5f) return greenPx;
      if (d > 1.5f) return blackPx;
      return std::nullopt;
    };
  };
  std::vector<UIVertex> fan;
  const int segments = 12;
  const float radius = 14;
  for (int i = 0; i < segments; ++i) {
    // Twelve triangles of 30 degrees each, all starting from the centre.
    const float a0 = 6.2831853f * i / segments, a1 = 6.2831853f * (i + 1) / segments;
    fan.push_back({{c.x, c.y, 0}, green, {}});
    fan.push_back({{c.x + radius * std::cos(a0), c.y + radius * std::sin(a0), 0}, green, {}});
    fan.push_back({{c.x + radius * std::cos(a1), c.y + radius * std::sin(a1), 0}, green, {}});
  }
  // The polygon's inscribed circle and circumcircle bound the fan.
  const float inner = radius * std::cos(3.14159265f / segments);
  auto fanDistance = [=](float x, float y) {
    const float d = std::hypot(x - c.x, y - c.y);
    // Between the two circles the answer depends on the angle, so 0 is returned and the pixel is
    // skipped. At 10 from the centre the result is 10 - 13.52 = -3.52, clearly inside.
    return d < inner ? d - inner : d > radius ? d - radius : 0.0f;
  };
  // A square turned 45 degrees: |x| + |y| <= 14 around the centre.
  const float h = 14;
  const UIVertex l{{c.x - h, c.y, 0}, green, {}}, t{{c.x, c.y + h, 0}, green, {}};
  const UIVertex r{{c.x + h, c.y, 0}, green, {}}, b{{c.x, c.y - h, 0}, green, {}};
  // Six vertices in the same pattern as AppendQuad (first and last equal, third and fourth equal),
  // so only the positions tell it from a rect. A check of the pattern alone would accept it.
  const std::vector<UIVertex> diamond = {l, t, r, r, b, l};
  auto diamondDistance = [=](float x, float y) {
    // Dividing by the square root of 2 turns the sum into the distance at right angles to a side:
    // the centre gives -14 / 1.414, about -9.9. Past a corner it comes out too small, which at
    // worst leaves a pixel unchecked.
    return (std::abs(x - c.x) + std::abs(y - c.y) - h) / 1.41421356f;
  };
  // The same diamond after a plain rect in one command: the command as a whole goes to geometry.
  std::vector<UIVertex> mixed;
  {
    // A scratch command, used just to let AppendQuad build the six vertices.
    DrawCommand rect;
    AppendQuad(rect, {2, 2, 8, 8}, green);
    mixed = rect.vertices;
    mixed.insert(mixed.end(), diamond.begin(), diamond.end());
  }
  auto mixedDistance = [=](float x, float y) {
    // The largest of the four one-sided distances to the box from 2 to 10 is negative only inside
    // it. The smaller of this and the diamond's distance then describes both shapes together.
    const float box = std::max(std::max(2 - x, x - 10), std::max(2 - y, y - 10));
    return std::min(box, diamondDistance(x, y));
  };
  // An axis-aligned rect whose texture is turned a quarter: its top-left quadrant shows the texture's
  // bottom-left (blue), and so on round.
  const Texture quadrants = QuadrantTexture(16, 16);
  const Rect q{16, 8, 32, 32};
  const Color white{1, 1, 1, 1};
  // The outline is a true rect, so only the texture coordinates stand in the way of a blit: going
  // up the left side changes u from 1 to 0 while v stays 0.
  const std::vector<UIVertex> turned = {
      {{q.xMin(), q.yMin(), 0}, white, {1, 0}}, {{q.xMin(), q.yMax(), 0}, white, {0, 0}},
      {{q.xMax(), q.yMax(), 0}, white, {0, 1}}, {{q.xMax(), q.yMax(), 0}, white, {0, 1}},
      {{q.xMax(), q.yMin(), 0}, white, {1, 1}}, {{q.xMin(), q.yMin(), 0}, white, {1, 0}}};
  auto turnedExpect = [&](float x, float y) -> std::optional<Rgba> {
    const float mx = q.x + q.width / 2, my = q.y + q.height / 2;
    // Negative inside the quad, growing towards its border. Values above -3 lie within three
    // pixels of the outline and are skipped, as are pixels that close to the lines between the
    // quadrants.
    const float edge = std::max(std::max(q.xMin() - x, x - q.xMax()), std::max(q.yMin() - y, y - q.yMax()));
    if (edge > 1.5f) return blackPx;
    // Triangles sample up to a texel (2 pixels here) off.
    if (edge > -3 || std::abs(x - mx) < 3 || std::abs(y - my) < 3) return std::nullopt;
    const bool right = x > mx, top = y > my;
    if (top) return right ? Rgba{255, 0, 0, 255} : Rgba{0, 0, 255, 255};
    // The lower left shows the half-transparent white quadrant, which over black gives 128.
    return right ? Rgba{0, 255, 0, 255} : Rgba{128, 128, 128, 255};
  };
  const ShapeCase cases[] = {
      {"radial fan", fan, nullptr, byDistance(fanDistance)},
      {"rotated quad", diamond, nullptr, byDistance(diamondDistance)},
      {"a rect and a rotated quad in one command", mixed, nullptr, byDistance(mixedDistance)},
      {"texture turned a quarter", turned, &quadrants, turnedExpect},
  };
  for (const ShapeCase& sc : cases) {
    SCOPED_TRACE(sc.name);
    DrawList list;
    DrawCommand& cmd = list.Add();
    cmd.vertices = sc.vertices;
    cmd.texture = sc.texture;
    DrawAndRead(list);
    EXPECT_EQ(backend_->geometryCommands(), 1);
    EXPECT_EQ(backend_->rectCommands(), 0);
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x)
        if (const std::optional<Rgba> want = sc.expect(x + 0.5f, y + 0.5f)) {
          const Rgba got = At(x, y);
          ASSERT_LE(Difference(got, *want), 2)
              << "pixel " << x << "," << y << ": " << ::testing::PrintToString(got);
        }
  }
}

// An opaque fill over the whole frame hides the clear colour, so the clear makes no difference
// there. Each other case breaks one condition for that (size, clip, colour alpha or texture
// alpha), and the background has to show where it should.
TEST_F(RenderOffscreen, FirstDrawDecidesWhetherTheClearIsNeeded) {
  const Rgba blue{0, 0, 255, 255};
  struct ClearCase {
    const char* name;
    Color clear{0, 0, 1, 1};
    // In the shortened case the fill ends at 47.4, just below the centre of the top row at 47.5,
    // so that row must keep the clear colour.
    Rect fill{0, 0, kW, kH};
    Color color{1, 0, 0, 1};
    bool textured = false;
    bool clipped = false;  // to (8, 8, 16, 16)
    Rgba middle{255, 0, 0, 255};
    // (4, 4) lies outside the clip, which covers 8 to 24 both ways, while the middle probe at (16,
    // 16) lies inside it.
    int px = 4, py = 4;  // a pixel the clip or the fill leaves out, when it does
    Rgba probe{255, 0, 0, 255};
  };
  const ClearCase cases[] = {
      {.name = "an opaque fill over the frame replaces it", .clear = {0, 0, 1, 0.5f}, .px = 0, .py = 0},
      {.name = "clipped smaller, it does not", .clipped = true, .probe = blue},
      {.name = "nor when it stops short of an edge",
       .fill = {0, 0, kW, kH - 0.6f},
       .px = 30,
       .py = kH - 1,
       .probe = blue},
      {.name = "a translucent fill blends over it",
       .color = {1, 1, 1, 0.5f},
       .middle = {128, 128, 255, 255},
       .probe = {128, 128, 255, 255}},
      {.name = "a translucent texture blends over it",
       .clear = {1, 0, 0, 1},
       .color = {1, 1, 1, 1},
       .textured = true,
       .middle = {255, 128, 128, 255},
       .probe = {255, 128, 128, 255}},
      {.name = "a translucent fill keeps a transparent frame's alpha",
       .clear = {0, 0, 0, 0},
       .color = {1, 1, 1, 0.5f},
       .middle = {128, 128, 128, 128},
       .probe = {128, 128, 128, 128}},
  };
  // Drawn with an opaque white tint, so only the texture's own alpha reveals that the fill lets
  // the background through. White at 128 over red gives {255, 128, 128}.
  const Texture veil = SolidTexture({255, 255, 255, 128});
  for (const ClearCase& c : cases) {
    SCOPED_TRACE(c.name);
    DrawList list;
    DrawCommand& cmd = list.Add();
    AppendQuad(cmd, c.fill, c.color);
    if (c.textured) cmd.texture = &veil;
    cmd.clipped = c.clipped;
    // Set in every case but in force only while clipped is true, so the unclipped cases also show
    // that a leftover clip rect is ignored.
    cmd.clip = {8, 8, 16, 16};
    DrawAndRead(list, c.clear);
    EXPECT_LE(Difference(At(16, 16), c.middle), 2) << ::testing::PrintToString(At(16, 16));
    EXPECT_LE(Difference(At(c.px, c.py), c.probe), 2) << ::testing::PrintToString(At(c.px, c.py));
  }
}

// A stored result of tinting and scaling must be dropped when the texture changes. The first three
// frames bring the blit to the stage where it is drawn from the bake, so an outdated bake would
// still show red after SetPixels.
TEST_F(RenderOffscreen, BakedBlitsFollowTheTexturesPixels) {
  Texture tex = QuadrantTexture(4, 4);
  DrawList list;
  AppendQuad(list.Add(), {8, 8, 24, 24}, {1, 0.5f, 1, 1});  // tinted and scaled: baked from the second frame
  list[0].texture = &tex;
  for (int frame = 0; frame < 3; ++frame) DrawAndRead(list);
  EXPECT_EQ(At(12, 26), (Rgba{255, 0, 0, 255}));  // top-left red
  EXPECT_EQ(At(26, 26), (Rgba{0, 128, 0, 255}));  // top-right green, halved

  std::vector<uint8_t> blue;
  for (int i = 0; i < 16; ++i) blue.insert(blue.end(), {0, 0, 255, 255});
  tex.SetPixels(4, 4, blue);
  // All three frames are checked, so the change is followed at once and also once a new bake has
  // been made. The tint halves green only, so blue comes out unchanged.
  for (int frame = 0; frame < 3; ++frame) {
    DrawAndRead(list);
    EXPECT_EQ(At(12, 26), (Rgba{0, 0, 255, 255})) << "frame " << frame;
    EXPECT_EQ(At(26, 26), (Rgba{0, 0, 255, 255})) << "frame " << frame;
  }
}

// Unreadable and empty data are both handled the same way: null for the caller and one error each
// in the log, with the given name in the message to identify the picture.
TEST(RenderTextureDecode, GarbageGivesNullAndAnError) {
  test::LogCapture log;
  EXPECT_EQ(Texture::Decode("definitely not a picture", "junk.png"), nullptr);
  EXPECT_EQ(Texture::Decode("", "empty.png"), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Error), 2);
  EXPECT_TRUE(log.Contains("junk.png"));
}

// ---- SDL_ttf shaper ----

// Whether the default font has every glyph of `text`; the reason when it cannot be used.
std::string DefaultFontMissing(std::string_view text) {
  // An empty result means the font can be used; other text is the reason a test gives for
  // skipping.
  const std::filesystem::path file = Font::Default()->file();
  if (file.empty()) return "no font installed (install fonts-wqy-microhei)";
  if (TTF_Init() != 0) return "SDL_ttf does not start";
  std::string why;
  if (TTF_Font* f = TTF_OpenFont(file.c_str(), 16)) {
    for (size_t i = 0; i < text.size();) {
      // Decode just enough UTF-8 for the test strings.
      const auto b = static_cast<unsigned char>(text[i]);
      // The lead byte tells how many bytes the character takes. The text must be complete UTF-8,
      // since the bytes that follow are read without checking the end.
      const size_t len = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
      // Keeps the payload bits of the lead byte. For 奖 (E5 A5 96) the length is 3 and the mask
      // 0x0F, leaving 5; the next two bytes add six bits each, which gives 0x5956.
      Uint32 cp = len == 1 ? b : b & (0xFF >> (len + 1));
      for (size_t k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
      if (!TTF_GlyphIsProvided32(f, cp))
        why = file.string() + " has no CJK glyphs (install fonts-wqy-microhei)";
      i += len;
    }
    // The font has to be closed before TTF_Quit shuts the library down.
    TTF_CloseFont(f);
  } else {
    why = "cannot open " + file.string();
  }
  TTF_Quit();
  return why;
}

// Counts pixels with any alpha in the rows from rowBegin up to but not including rowEnd; a
// negative rowEnd takes in the rest of the texture.
int InkedPixels(const Texture& t, int rowBegin = 0, int rowEnd = -1) {
  if (rowEnd < 0) rowEnd = t.height();
  int n = 0;
  for (int y = rowBegin; y < rowEnd; ++y)
    for (int x = 0; x < t.width(); ++x) n += t.GetPixel(x, y).a > 0;
  return n;
}

TEST(RenderSdlText, RendersChineseWithTheDefaultFontOnce) {
  const std::string text = "奖励已经领取过啦";
  if (std::string why = DefaultFontMissing(text); !why.empty()) GTEST_SKIP() << why;
  SdlTextShaper shaper;
  TextStyle style;
  style.size = 24;
  const TextImage img = shaper.Render(text, style);
  ASSERT_NE(img.texture, nullptr);
  EXPECT_EQ(img.lines, 1);
  EXPECT_EQ(img.size, Vec2(img.texture->width(), img.texture->height()));
  // Asks for more than half the font size, 12 of 24 pixels, for each of the eight glyphs.
  EXPECT_GT(img.size.x, 8 * 12);  // eight full-width glyphs, not a row of empty boxes
  // Every glyph leaves ink: a column band per character.
  const int band = img.texture->width() / 8;
  // The glyphs are taken to be equally wide, so each eighth of the image should hold one. A glyph
  // that was dropped would leave its band empty, even if the total width were right.
  for (int g = 0; g < 8; ++g) {
    int ink = 0;
    for (int x = g * band; x < (g + 1) * band; ++x)
      for (int y = 0; y < img.texture->height(); ++y) ink += img.texture->GetPixel(x, y).a > 0;
    EXPECT_GT(ink, 10) << "glyph " << g;
  }
  // This pixel in the top row may carry no ink, yet its red is expected to be full: the colour is
  // white throughout and only alpha forms the shape.
  EXPECT_EQ(img.texture->GetPixel(img.texture->width() / 2, 0).r, 1.0f);  // white, coloured by vertices

  EXPECT_EQ(shaper.Render(text, style).texture, img.texture);
  EXPECT_EQ(shaper.Measure(text, style), img.size);
  // Still one after a second Render and a Measure, so both used the stored result. A new size has
  // to give a different texture, as the change to 30 shows.
  EXPECT_EQ(shaper.rasterisedCount(), 1u);
  style.size = 30;
  EXPECT_NE(shaper.Render(text, style).texture, img.texture);
}

TEST(RenderSdlText, WrapsAndSpacesLinesAsMeasured) {
  if (Font::Default()->file().empty()) GTEST_SKIP() << "no font installed (install fonts-wqy-microhei)";
  const std::string text = "the quick brown fox jumps over the lazy dog";
  SdlTextShaper shaper;
  TextStyle style;
  style.size = 20;
  style.wrapWidth = 120;
  const TextImage single = shaper.Render(text, style);
  ASSERT_NE(single.texture, nullptr);
  // At least three lines are needed to have a middle one, and the division by lines - 1 below
  // depends on more than one.
  ASSERT_GE(single.lines, 3);
  EXPECT_LE(single.size.x, 120);
  EXPECT_EQ(shaper.Measure(text, style), single.size);

  style.lineSpacing = 2;
  const TextImage spaced = shaper.Render(text, style);
  ASSERT_NE(spaced.texture, nullptr);
  EXPECT_EQ(spaced.lines, single.lines);
  EXPECT_EQ(shaper.Measure(text, style), spaced.size);
  // Doubling the spacing adds one line skip for each line but the last. Four lines with a skip of
  // 23 would grow by 69, and 69 / 3 gives back 23.
  const int skip = static_cast<int>(spaced.size.y - single.size.y) / (single.lines - 1);
  ASSERT_GT(skip, 0);
  // Each line sits at twice the line skip with an empty band between, and the last line is drawn.
  for (int line = 0; line < spaced.lines; ++line) {
    SCOPED_TRACE(::testing::Message() << "line " << line);
    // Line n starts at row 2 * skip * n, so its ink must fall in the first half of its slot; the
    // second half, up to the next line, must stay empty.
    EXPECT_GT(InkedPixels(*spaced.texture, 2 * skip * line, 2 * skip * line + skip), 20);
    if (line + 1 < spaced.lines) {
      EXPECT_EQ(InkedPixels(*spaced.texture, 2 * skip * line + skip, 2 * skip * (line + 1)), 0);
    }
  }
}

// With room for two texts, using "a" again makes "b" the older one, so "c" pushes out "b".
// Rendering "a" then leaves the count at 3, and "b" has to be rasterised a fourth time.
TEST(RenderSdlText, EvictsTheLeastRecentlyUsedText) {
  if (Font::Default()->file().empty()) GTEST_SKIP() << "no font installed (install fonts-wqy-microhei)";
  SdlTextShaper shaper(2);
  TextStyle style;
  shaper.Render("a", style);
  shaper.Render("b", style);
  shaper.Render("a", style);  // now "b" is the oldest
  shaper.Render("c", style);
  EXPECT_EQ(shaper.rasterisedCount(), 3u);
  EXPECT_EQ(shaper.cachedCount(), 2u);
  shaper.Render("a", style);
  EXPECT_EQ(shaper.rasterisedCount(), 3u);
  shaper.Render("b", style);
  EXPECT_EQ(shaper.rasterisedCount(), 4u);
}

// The error belongs to the font and not to the text: three renders, two of them with different
// words, log it once.
TEST(RenderSdlText, MissingFontLogsOnceAndNeverFails) {
  test::LogCapture log(LogLevel::Error);
  Font missing("/nonexistent/none.ttf");
  SdlTextShaper shaper;
  TextStyle style;
  style.font = &missing;
  for (const char* t : {"one", "two", "one"}) {
    const TextImage img = shaper.Render(t, style);
    // Drawn with the default font when there is one; an empty image otherwise.
    if (!Font::Default()->file().empty())
      EXPECT_NE(img.texture, nullptr);
    else
      EXPECT_EQ(img.texture, nullptr);
  }
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains("/nonexistent/none.ttf"));
}

// ---- Window platform (SDL's dummy video driver) ----

class RenderSdlPlatform : public ::testing::Test {
 protected:
  void SetUp() override {
    // SDL reads this variable when its video part starts, so it must be set before the platform is
    // created. The dummy driver needs no display.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    platform_ = SdlPlatform::Create();
    ASSERT_NE(platform_, nullptr);
    SDL_GetWindowSize(platform_->window(), &winW_, &winH_);
    // Input is static and would otherwise carry pressed keys or a pointer over from an earlier
    // test.
    Input::Reset();
    Input::BeginFrame();
  }

  // Through SDL's queue, so the renderer maps window coordinates to the logical size on the way.
  void Push(SDL_Event e) {
    // Pump hands the queued event to Input, and BeginFrame then starts the frame in which the Down
    // and Up queries report it. Each Push therefore makes a frame of its own, and a press is no
    // longer reported as new after the next one.
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    platform_->Pump();
    Input::BeginFrame();
  }
  SDL_Event Mouse(Uint32 type, int x, int y) const {
    SDL_Event e{};
    e.type = type;
    // SDL's renderer maps mouse coordinates only for events that belong to its own window, so the
    // id has to be filled in.
    e.button.windowID = SDL_GetWindowID(platform_->window());
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    return e;
  }
  SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) const {
    SDL_Event e{};
    e.type = type;
    e.tfinger.windowID = SDL_GetWindowID(platform_->window());
    e.tfinger.fingerId = id;
    // Finger positions are fractions of the window from 0 to 1, counted from the top left, unlike
    // the mouse's whole window coordinates.
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
  }
  static SDL_Event Key(Uint32 type, SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = sym;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(sym);
    e.key.keysym.mod = mod;
    return e;
  }
  static SDL_Event Window(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    return e;
  }

  std::unique_ptr<SdlPlatform> platform_;
  int winW_ = 0, winH_ = 0;
};

TEST_F(RenderSdlPlatform, PointerAndFirstFingerArriveInLogicalCoordinatesWithYUp) {
  EXPECT_EQ(platform_->render().width(), 720);
  EXPECT_EQ(platform_->render().height(), 1560);

  // A quarter of the way in from the window's top-left is (180, 1170) with y up.
  Push(Mouse(SDL_MOUSEBUTTONDOWN, winW_ / 4, winH_ / 4));
  EXPECT_TRUE(Input::GetPointerDown());
  EXPECT_FALSE(Input::pointerIsTouch());
  EXPECT_NEAR(Input::pointerPosition().x, 180, 4);
  // A quarter down from the top leaves 1560 * 0.75 = 1170 with y up. The margin covers the loss
  // from whole window coordinates, as the window may be smaller than the logical frame.
  EXPECT_NEAR(Input::pointerPosition().y, 1170, 4);
  Push(Mouse(SDL_MOUSEBUTTONUP, winW_ / 4, winH_ / 4));
  EXPECT_TRUE(Input::GetPointerUp());

  Push(Finger(SDL_FINGERDOWN, 1, 0.75f, 0.9f));
  EXPECT_TRUE(Input::GetPointerDown());
  EXPECT_TRUE(Input::pointerIsTouch());
  EXPECT_NEAR(Input::pointerPosition().x, 540, 4);
  // y = 0.9 down from the top becomes 1560 * 0.1 = 156.
  EXPECT_NEAR(Input::pointerPosition().y, 156, 4);
  Push(Finger(SDL_FINGERDOWN, 2, 0.1f, 0.1f));  // a second finger does not move the pointer
  Push(Finger(SDL_FINGERMOTION, 2, 0.2f, 0.2f));
  // Had the second finger been followed, x would now be 720 * 0.2 = 144.
  EXPECT_NEAR(Input::pointerPosition().x, 540, 4);
  // The pointer is released with the first finger, although the second is still down.
  Push(Finger(SDL_FINGERUP, 1, 0.75f, 0.9f));
  EXPECT_TRUE(Input::GetPointerUp());
}

TEST_F(RenderSdlPlatform, WindowFrameIsReadBackAtTheLogicalSize) {
  SdlRenderBackend& render = platform_->render();
  DrawList list;
  DrawCommand& quad = list.Add();
  const Color red{1, 0, 0, 1};
  // The top-left 100x100 of the 720x1560 logical frame.
  quad.vertices = {{{0, 1460, 0}, red, {}}, {{100, 1460, 0}, red, {}}, {{100, 1560, 0}, red, {}},
                   {{0, 1460, 0}, red, {}}, {{100, 1560, 0}, red, {}}, {{0, 1560, 0}, red, {}}};
  render.Draw(list, {0, 0, 0, 1});
  std::vector<uint8_t> px;
  ASSERT_TRUE(render.ReadPixels(px));  // after present: the frame is kept at the logical size
  ASSERT_EQ(px.size(), 720u * 1560u * 4u);
  // Counts rows from the top as the buffer does, without turning y over.
  auto at = [&](int x, int row) {
    const size_t i = (static_cast<size_t>(row) * 720 + x) * 4;
    return Rgba{px[i], px[i + 1], px[i + 2], px[i + 3]};
  };
  EXPECT_EQ(at(50, 50), (Rgba{255, 0, 0, 255}));
  EXPECT_EQ(at(150, 50), (Rgba{0, 0, 0, 255}));
  // Lies near the bottom, where the red square would appear if the frame were read back upside
  // down.
  EXPECT_EQ(at(50, 1500), (Rgba{0, 0, 0, 255}));
}

TEST_F(RenderSdlPlatform, RoutesKeysFullscreenPauseAndQuit) {
  Push(Key(SDL_KEYDOWN, SDLK_a));
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::A));

  // Losing focus releases what was held.
  platform_->HandleEvent(Window(SDL_WINDOWEVENT_FOCUS_LOST));
  EXPECT_FALSE(Input::GetKey(KeyCode::A));

  // F11 and Alt+Return switch fullscreen and never reach the game.
  const bool wasFullscreen = platform_->fullscreen();
  // F11 must switch the state and the later Alt+Return switch it back, so the test compares with
  // the starting state and does not assume one.
  Push(Key(SDL_KEYDOWN, SDLK_F11));
  EXPECT_FALSE(Input::GetKey(KeyCode::F11));
  EXPECT_NE(platform_->fullscreen(), wasFullscreen);
  Push(Key(SDL_KEYUP, SDLK_F11));
  Push(Key(SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT));
  EXPECT_FALSE(Input::GetKey(KeyCode::Return));
  EXPECT_EQ(platform_->fullscreen(), wasFullscreen);
  // The release comes without Alt, so it looks like an ordinary Return. It still has to be held
  // back, because the game never saw the key go down.
  Push(Key(SDL_KEYUP, SDLK_RETURN));
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::Return));

  std::vector<bool> pauses;
  int quits = 0;
  platform_->SetPauseCallback([&](bool p) { pauses.push_back(p); });
  platform_->SetQuitCallback([&] { ++quits; });
  platform_->HandleEvent(Window(SDL_WINDOWEVENT_MINIMIZED));
  platform_->HandleEvent(Window(SDL_WINDOWEVENT_RESTORED));
  platform_->HandleEvent(Window(SDL_WINDOWEVENT_RESTORED));  // un-maximising is no return from pause
  SDL_Event bg{};
  bg.type = SDL_APP_WILLENTERBACKGROUND;
  platform_->HandleEvent(bg);
  // Minimising pauses, the first restore resumes, the second restore adds nothing, and going to
  // the background pauses again.
  EXPECT_EQ(pauses, (std::vector<bool>{true, false, true}));
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  platform_->HandleEvent(quit);
  // A quit request both calls the callback once and sets the flag.
  EXPECT_EQ(quits, 1);
  EXPECT_TRUE(platform_->quitRequested());
}

}  // namespace
}  // namespace eng
