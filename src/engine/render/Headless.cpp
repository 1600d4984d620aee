#include "engine/render/Headless.h"

#include <algorithm>

namespace eng {

namespace {

// Decodes the code point at `i` and returns its byte length; a malformed byte counts as one code point.
size_t DecodeUtf8(std::string_view s, size_t i, char32_t& out) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  size_t len = b0 < 0x80 ? 1 : (b0 >> 5) == 0x6 ? 2 : (b0 >> 4) == 0xE ? 3 : (b0 >> 3) == 0x1E ? 4 : 0;
  if (len == 0 || i + len > s.size()) {
    out = b0;
    return 1;
  }
  char32_t c = len == 1 ? b0 : b0 & (0x7F >> len);
  for (size_t k = 1; k < len; ++k) {
    const auto b = static_cast<unsigned char>(s[i + k]);
    if ((b & 0xC0) != 0x80) {
      out = b0;
      return 1;
    }
    c = (c << 6) | (b & 0x3F);
  }
  out = c;
  return len;
}

size_t CountCodePoints(std::string_view s) {
  size_t n = 0;
  char32_t c;
  for (size_t i = 0; i < s.size(); i += DecodeUtf8(s, i, c)) ++n;
  return n;
}

void BreakParagraph(std::string_view p, float wrapWidth, const std::function<float(std::string_view)>& width,
                    std::vector<std::string_view>& lines) {
  size_t start = 0;
  while (true) {
    size_t breakEnd = std::string_view::npos;  // the last place the line may end
    bool prevSpace = false, broke = false;
    size_t i = start;
    while (i < p.size()) {
      char32_t c;
      const size_t next = i + DecodeUtf8(p, i, c);
      if (c == ' ') {
        // Spaces may hang past the edge; a wrapped line ends before them.
        if (!prevSpace && i > start) breakEnd = i;
        prevSpace = true;
        i = next;
        continue;
      }
      prevSpace = false;
      const bool cjk = IsCjk(c);
      if (i > start && width(p.substr(start, next - start)) > wrapWidth) {
        // A CJK character may start the next line by itself; a word wider than the line breaks where
        // it overflows.
        size_t end = (!cjk && breakEnd != std::string_view::npos) ? breakEnd : i;
        while (end > start && p[end - 1] == ' ') --end;
        lines.push_back(p.substr(start, end - start));
        start = end;
        while (start < p.size() && p[start] == ' ') ++start;
        broke = true;
        break;
      }
      if (cjk) breakEnd = next;
      i = next;
    }
    if (!broke) {
      lines.push_back(p.substr(start));
      return;
    }
    if (start >= p.size()) return;
  }
}

}  // namespace

bool IsCjk(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
         (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

void BreakLines(std::string_view text, float wrapWidth, const std::function<float(std::string_view)>& width,
                std::vector<std::string_view>& lines) {
  lines.clear();
  if (text.empty()) return;
  size_t start = 0;
  while (true) {
    size_t nl = text.find('\n', start);
    std::string_view p =
        text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
    if (!p.empty() && p.back() == '\r') p.remove_suffix(1);
    if (wrapWidth > 0 && !p.empty())
      BreakParagraph(p, wrapWidth, width, lines);
    else
      lines.push_back(p);
    if (nl == std::string_view::npos) return;
    start = nl + 1;
  }
}

void NullRenderBackend::Draw(const DrawList& list, const Color& clear) {
  // Copied command by command so the copy reuses its capacity from frame to frame.
  last_.Clear();
  for (const DrawCommand& c : list) last_.Add() = c;
  lastClear_ = clear;
  ++frames_;
}

Vec2 HeadlessTextShaper::Measure(std::string_view text, const TextStyle& style) {
  const float advance = 0.5f * static_cast<float>(style.size);
  BreakLines(
      text, style.wrap ? style.wrapWidth : 0,
      [advance](std::string_view s) { return advance * static_cast<float>(CountCodePoints(s)); }, lines_);
  float w = 0;
  for (std::string_view l : lines_) w = std::max(w, advance * static_cast<float>(CountCodePoints(l)));
  return {w, static_cast<float>(lines_.size()) * static_cast<float>(style.size) * style.lineSpacing};
}

TextImage HeadlessTextShaper::Render(std::string_view text, const TextStyle& style) {
  TextImage img;
  img.size = Measure(text, style);
  img.lines = static_cast<int>(lines_.size());
  return img;
}

}  // namespace eng
