/*
 * Lays out a string through a replaceable shaper and emits one textured quad for it. InputsChanged
 * compares the fields with the copies from the last build, and OnPopulateMesh measures the whole
 * text, renders the visible part and places the quad. The string kept from that build in shown_ is
 * what mainTexture later renders again. The UTF-8 helpers count and cut by code point, so a
 * character limit does not split a well-formed sequence.
 */
#include "engine/ui/Text.h"

#include "engine/ReflectionJson.h"
#include "engine/render/Headless.h"

namespace eng::ui {

ENG_REGISTER(Text, "Text") {
  t.Field("text", &Text::text)
      .Field("font", &Text::font)
      .Field("fontSize", &Text::fontSize)
      .Field("bold", &Text::bold)
      .Field("alignment", &Text::alignment)
      .Field("wrap", &Text::wrap)
      .Field("lineSpacing", &Text::lineSpacing)
      .Field("visibleCharLimit", &Text::visibleCharLimit);
}

namespace {

const struct AnchorNames {
  AnchorNames() {
    RegisterEnum<TextAnchor>({{"UpperLeft", 0},
                              {"UpperCenter", 1},
                              {"UpperRight", 2},
                              {"MiddleLeft", 3},
                              {"MiddleCenter", 4},
                              {"MiddleRight", 5},
                              {"LowerLeft", 6},
                              {"LowerCenter", 7},
                              {"LowerRight", 8}});
  }
} g_anchorNames;

ITextShaper* g_shaper = nullptr;

// Length of the UTF-8 sequence starting with byte c; 1 for a stray continuation or invalid byte.
size_t SeqLen(unsigned char c) {
  // The high bits of the lead byte give the length: 0xE2 masked with 0xF0 is 0xE0, so three bytes.
  if (c < 0x80) return 1;
  if ((c & 0xE0) == 0xC0) return 2;
  if ((c & 0xF0) == 0xE0) return 3;
  if ((c & 0xF8) == 0xF0) return 4;
  return 1;
}

}  // namespace

size_t Utf8Length(std::string_view s) {
  size_t n = 0;
  // The step is capped at the bytes left, so a sequence cut off at the end counts as one and the
  // index stays in range. SeqLen is at least 1, so the loop always advances.
  for (size_t i = 0; i < s.size(); ++n) i += std::min(SeqLen(static_cast<unsigned char>(s[i])), s.size() - i);
  return n;
}

std::string Utf8Prefix(std::string_view s, size_t codePoints) {
  size_t i = 0;
  // Asking for more code points than there are returns the whole string.
  for (size_t n = 0; n < codePoints && i < s.size(); ++n)
    i += std::min(SeqLen(static_cast<unsigned char>(s[i])), s.size() - i);
  return std::string(s.substr(0, i));
}

void Text::SetShaper(ITextShaper* s) {
  // Just the pointer is kept, so the shaper must outlive its use here; null brings back the
  // fallback.
  g_shaper = s;
}

ITextShaper& Text::Shaper() {
  static HeadlessTextShaper fallback;
  return g_shaper ? *g_shaper : fallback;
}

std::string Text::visibleText() const {
  // Any negative limit shows everything, and is caught before the cast to an unsigned type would
  // make it huge.
  if (visibleCharLimit < 0) return text;
  return Utf8Prefix(text, static_cast<size_t>(visibleCharLimit));
}

TextStyle Text::Style() const {
  TextStyle st;
  st.font = font ? font.get() : Font::Default();
  st.size = fontSize;
  st.bold = bold;
  st.lineSpacing = lineSpacing;
  st.wrap = wrap;
  st.wrapWidth = wrap ? rectTransform().rect().width : 0;
  // Relies on TextAnchor listing three columns per row: MiddleRight is 5, so column 5 % 3 = 2 and
  // row 5 / 3 = 1. Reordering the enum would break the placement.
  st.align = static_cast<int>(alignment) % 3;
  return st;
}

const Texture* Text::mainTexture() const {
  if (shown_.empty()) return nullptr;
  return Shaper().Render(shown_, Style()).texture;
}

Vec2 Text::preferredSize() {
  return Shaper().Measure(text, Style());
}

// Asking also stores the new inputs, so a second call without further changes returns false.
bool Text::InputsChanged() {
  const Font* f = font.get();
  bool changed = text != builtText_ || f != builtFont_ || fontSize != builtSize_ ||
                 visibleCharLimit != builtLimit_ || alignment != builtAlign_ || wrap != builtWrap_ ||
                 lineSpacing != builtSpacing_ || bold != builtBold_;
  if (changed) {
    builtText_ = text;
    builtFont_ = f;
    builtSize_ = fontSize;
    builtLimit_ = visibleCharLimit;
    builtAlign_ = alignment;
    builtWrap_ = wrap;
    builtSpacing_ = lineSpacing;
    builtBold_ = bold;
  }
  return changed;
}

void Text::OnPopulateMesh(MeshBuilder& mb) {
  Rect r = rectTransform().rect();
  TextStyle st = Style();
  shown_ = visibleText();
  // The whole text decides the placement, so revealing it letter by letter does not move it.
  Vec2 box = Shaper().Measure(text, st);
  image_ = shown_.empty() ? TextImage{} : Shaper().Render(shown_, st);
  if (shown_.empty()) return;
  int col = static_cast<int>(alignment) % 3, row = static_cast<int>(alignment) / 3;
  // Y grows upward and top is the block's upper edge. For a middle row in a rect from 0 to 100
  // with a block 40 high, top is 50 + 20 = 70.
  float top = row == 0 ? r.yMax() : row == 1 ? r.y + r.height / 2 + box.y / 2 : r.yMin() + box.y;
  float boxLeft = col == 0 ? r.xMin() : col == 1 ? r.x + r.width / 2 - box.x / 2 : r.xMax() - box.x;
  Vec2 size = image_.size;
  // A partly revealed text can be narrower than the full block, so it is aligned inside it: 60
  // wide in a block of 100 shifts by 20 when centred and by 40 on the right.
  float left = col == 0 ? boxLeft : col == 1 ? boxLeft + (box.x - size.x) / 2 : boxLeft + box.x - size.x;
  // Without pixels (the headless shaper) the quad stays, for layout and tools, but draws nothing.
  Color c = color;
  if (!image_.texture) c.a = 0;
  // The quad hangs down from top, so its upper edge stays put however tall the visible part is.
  mb.AddRect({left, top - size.y, size.x, size.y}, c, {0, 0, 1, 1});
}

}  // namespace eng::ui
