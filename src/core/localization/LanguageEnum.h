#pragma once
// The languages the game knows, with the numbers stored data and screens use.
#include <optional>
#include <string>
#include <string_view>

namespace KelmPlugin::Localization {

enum class LanguageEnum : int {
  unkonwn = 0,
  zh = 1000,
  zht = 1001,
  en = 2000,
  fr = 3000,
  vi = 4000,
  jp = 5000,
  kr = 6000,
  de = 7000,
  ru = 8000,
  pt = 9000,
  es = 10000,
  it = 20000,
  nl = 30000,
};

std::string_view LanguageName(LanguageEnum lang);
// The language of that name (case-insensitive when asked), or nothing.
std::optional<LanguageEnum> ParseLanguage(std::string_view name, bool ignoreCase = false);

}  // namespace KelmPlugin::Localization
