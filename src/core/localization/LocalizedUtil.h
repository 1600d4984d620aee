#pragma once
// Text lookups in the current language for screens and game code.
#include <string>
#include <string_view>
#include <vector>

namespace game {

class LocalizedUtil {
 public:
  static constexpr std::string_view NEWLINE_PLACEHOLDER = "$$$";

  static std::string T(std::string_view key, const std::vector<std::string>& args = {});
  static std::string ToLocalized(std::string_view key, const std::vector<std::string>& args = {}) {
    return T(key, args);
  }
  // "$$$" -> "\r\n".
  static std::string RecoverNewLine(std::string_view text);
  // "\r\n", then lone "\r", then lone "\n" -> "$$$".
  static std::string ReplaceNewLine(std::string_view text);
  // Any CJK unified ideograph U+4E00..U+9FA5.
  static bool ContainChinese(std::string_view text);
  static bool ContainChineseOrEnglish(std::string_view text);
  // Fills {0}, {1}... with args; "{{" and "}}" are literal braces; other braces stay as they are.
  static std::string Format(std::string_view text, const std::vector<std::string>& args);
};

}  // namespace game
