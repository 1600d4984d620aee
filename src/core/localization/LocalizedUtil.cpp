/*
 * Static text helpers that work on copies and keep no state of their own. Lookups pass through to
 * the shared language table, while the rest converts line breaks, scans for letters and fills
 * numbered placeholders.
 */
#include "core/localization/LocalizedUtil.h"

#include <cctype>

#include "core/localization/LocalizedDict.h"

namespace game {

namespace {

// `from` must not be empty, or the search would match forever. The position moves past each
// inserted text, so replacements are not scanned again.
void ReplaceAll(std::string& s, std::string_view from, std::string_view to) {
  for (size_t pos = 0; (pos = s.find(from, pos)) != std::string::npos; pos += to.size())
    s.replace(pos, from.size(), to);
}

}  // namespace

std::string LocalizedUtil::T(std::string_view key, const std::vector<std::string>& args) {
  return KelmPlugin::Localization::LocalizedDict::Ins().Localized(key, args);
}

std::string LocalizedUtil::RecoverNewLine(std::string_view text) {
  std::string s(text);
  ReplaceAll(s, NEWLINE_PLACEHOLDER, "\r\n");
  return s;
}

std::string LocalizedUtil::ReplaceNewLine(std::string_view text) {
  std::string s(text);
  // The pair goes first so that it becomes one placeholder: "a\r\nb" gives "a$$$b", where
  // replacing the single characters first would give two.
  ReplaceAll(s, "\r\n", NEWLINE_PLACEHOLDER);
  ReplaceAll(s, "\r", NEWLINE_PLACEHOLDER);
  ReplaceAll(s, "\n", NEWLINE_PLACEHOLDER);
  return s;
}

bool LocalizedUtil::ContainChinese(std::string_view text) {
  // U+4E00..U+9FA5 are the three-byte sequences E4 B8 80 .. E9 BE A5.
  for (size_t i = 0; i + 2 < text.size(); ++i) {
    // Stepping byte by byte is enough, as UTF-8 continuation bytes (10xxxxxx) fail the lead test
    // below. E4 B8 AD decodes to 0x4000 | 0xE00 | 0x2D = U+4E2D, which is in range.
    const auto b0 = static_cast<unsigned char>(text[i]);
    if ((b0 & 0xF0) != 0xE0) continue;
    const auto b1 = static_cast<unsigned char>(text[i + 1]), b2 = static_cast<unsigned char>(text[i + 2]);
    if ((b1 & 0xC0) != 0x80 || (b2 & 0xC0) != 0x80) continue;
    const unsigned cp = ((b0 & 0x0Fu) << 12) | ((b1 & 0x3Fu) << 6) | (b2 & 0x3Fu);
    if (cp >= 0x4E00 && cp <= 0x9FA5) return true;
  }
  return false;
}

bool LocalizedUtil::ContainChineseOrEnglish(std::string_view text) {
  for (char c : text)
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return true;
  return ContainChinese(text);
}

std::string LocalizedUtil::Format(std::string_view text, const std::vector<std::string>& args) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // Doubled braces are tested before placeholders, so "{{0}}" gives "{0}" and not an argument.
    if ((c == '{' || c == '}') && i + 1 < text.size() && text[i + 1] == c) {
      out += c;
      ++i;
      continue;
    }
    if (c == '{') {
      size_t j = i + 1;
      size_t index = 0;
      bool digits = false;
      // At most seven digits are read, which keeps `index` from overflowing; a longer number finds
      // no '}' here and stays as text.
      while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j])) && j - i < 8) {
        index = index * 10 + static_cast<size_t>(text[j] - '0');
        digits = true;
        ++j;
      }
      if (digits && j < text.size() && text[j] == '}' && index < args.size()) {
        out += args[index];
        // The loop's own ++i then steps over the '}'. Braces inside the argument are not expanded.
        i = j;
        continue;
      }
    }
    out += c;
  }
  return out;
}

}  // namespace game
