/*
 * Keeps the current language and the culture derived from it, and works out which language to
 * start with. SystemLang and DeviceLanguage only return a choice; it takes effect when SetLanguage
 * stores it. From then on LanguagePath supplies the folder prefix that LResources puts before
 * asset paths. The state is static and shared by the whole program, with no locking.
 */
#include "core/localization/Localization.h"

#include <array>
#include <cctype>
#include <cstdlib>
#include <utility>

#include "core/localization/LResources.h"
#include "engine/Log.h"

namespace KelmPlugin::Localization {

namespace {

// Serves both directions, name to value and value to name. The names also become folder names
// through LanguagePath, so changing one changes where assets are looked up.
constexpr std::array<std::pair<LanguageEnum, const char*>, 14> kNames{{
    {LanguageEnum::unkonwn, "unkonwn"},
    {LanguageEnum::zh, "zh"},
    {LanguageEnum::zht, "zht"},
    {LanguageEnum::en, "en"},
    {LanguageEnum::fr, "fr"},
    {LanguageEnum::vi, "vi"},
    {LanguageEnum::jp, "jp"},
    {LanguageEnum::kr, "kr"},
    {LanguageEnum::de, "de"},
    {LanguageEnum::ru, "ru"},
    {LanguageEnum::pt, "pt"},
    {LanguageEnum::es, "es"},
    {LanguageEnum::it, "it"},
    {LanguageEnum::nl, "nl"},
}};

// unkonwn has no row, so CultureInfo returns an empty string for it and SetLanguage falls back to
// "en-US".
constexpr std::array<std::pair<LanguageEnum, const char*>, 13> kCultures{{
    {LanguageEnum::en, "en-US"},
    {LanguageEnum::zh, "zh-CN"},
    {LanguageEnum::zht, "zh-TW"},
    {LanguageEnum::vi, "vi-VN"},
    {LanguageEnum::jp, "ja-JP"},
    {LanguageEnum::kr, "ko-KR"},
    {LanguageEnum::de, "de-DE"},
    {LanguageEnum::fr, "fr-FR"},
    {LanguageEnum::ru, "ru-RU"},
    {LanguageEnum::pt, "pt-PT"},
    {LanguageEnum::es, "es-ES"},
    {LanguageEnum::it, "it-IT"},
    {LanguageEnum::nl, "nl-NL"},
}};

std::string Lower(std::string_view s) {
  std::string out(s);
  // The cast to unsigned char matters: tolower is undefined for negative values, which bytes above
  // 0x7F can be where char is signed.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string Trim(std::string_view s) {
  size_t b = 0, e = s.size();
  if (s.substr(0, 3) == "\xEF\xBB\xBF") b = 3;  // editors like to add a byte-order mark
  while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
  return std::string(s.substr(b, e - b));
}

}  // namespace

LanguageChange Localization::OnLanguageChanged;
// Until SetLanguage runs, the prefix is empty and ConvertAssetPath returns paths unchanged.
LanguageEnum Localization::language_ = LanguageEnum::unkonwn;
std::string Localization::culture_ = "en-US";

std::string_view LanguageName(LanguageEnum lang) {
  for (const auto& [l, n] : kNames)
    if (l == lang) return n;
  return {};
}

std::optional<LanguageEnum> ParseLanguage(std::string_view name, bool ignoreCase) {
  // Lowering just the input is enough because the names in kNames are all lower case.
  const std::string key = ignoreCase ? Lower(name) : std::string(name);
  for (const auto& [l, n] : kNames)
    if (key == n) return l;
  return std::nullopt;
}

void Localization::SetLanguage(LanguageEnum lang) {
  eng::Log::Info("Localization", "设置语言:" + std::string(LanguageName(lang)));
  const LanguageEnum old = language_;
  language_ = lang;
  const std::string culture = CultureInfo(lang);
  culture_ = culture.empty() ? "en-US" : culture;
  // Called last, so a handler that reads Language() or CurrentCulture() already sees the new
  // values; the previous language arrives as an argument.
  if (OnLanguageChanged) OnLanguageChanged(old, lang);
}

std::string Localization::LanguagePath(LanguageEnum lang) {
  if (lang == LanguageEnum::unkonwn) return {};
  return std::string(LanguageName(lang)) + "/";
}

std::string Localization::CultureInfo(LanguageEnum lang) {
  for (const auto& [l, c] : kCultures)
    if (l == lang) return c;
  return {};
}

LanguageEnum Localization::DeviceLanguage(std::string* description) {
  std::string locale;
  // The first variable that is set and not empty decides. With LC_ALL="C" the search stops there,
  // even if LANG names a language.
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(var);
    if (v && *v) {
      locale = v;
      break;
    }
  }
  if (description) *description = locale.empty() ? "C" : locale;
  const std::string l = Lower(locale);
  // Cuts off territory, encoding and modifier: "pt_BR.UTF-8" is lowered to "pt_br.utf-8" and
  // leaves "pt". Without a separator the whole text is the code.
  const std::string code = l.substr(0, l.find_first_of("_.@-"));
  if (code == "zh") {
    // Traditional script by territory or explicit script tag; everything else is simplified.
    const bool traditional = l.find("_tw") != std::string::npos || l.find("_hk") != std::string::npos ||
                             l.find("_mo") != std::string::npos || l.find("hant") != std::string::npos;
    // "zh_TW.UTF-8" contains "_tw" after lowering and gives zht; "zh_CN" matches none of the
    // markers and gives zh.
    return traditional ? LanguageEnum::zht : LanguageEnum::zh;
  }
  static constexpr std::array<std::pair<const char*, LanguageEnum>, 12> kCodes{{
      {"nl", LanguageEnum::nl},
      {"en", LanguageEnum::en},
      {"fr", LanguageEnum::fr},
      {"de", LanguageEnum::de},
      {"it", LanguageEnum::it},
      {"ja", LanguageEnum::jp},
      {"ko", LanguageEnum::kr},
      {"pt", LanguageEnum::pt},
      {"ru", LanguageEnum::ru},
      {"es", LanguageEnum::es},
      {"vi", LanguageEnum::vi},
      {"", LanguageEnum::unkonwn},
  }};
  // An empty locale matches the "" row; codes without a row, such as "c", reach the return below
  // with the same result.
  for (const auto& [c, lang] : kCodes)
    if (code == c) return lang;
  return LanguageEnum::unkonwn;
}

LanguageEnum Localization::SystemLang() {
  // Uses the plain read without the language prefix, since this call is what determines the
  // language. A file that can be read settles the matter: the device locale is not consulted even
  // if the name is bad.
  if (auto text = game::LResources::ReadStreamingAsset("language.txt")) {
    const std::string name = Trim(*text);
    // Case counts here, so "EN" throws, as does a file holding nothing but white space.
    auto lang = ParseLanguage(name);
    if (!lang) throw LanguageParseException("Requested value '" + name + "' was not found.");
    eng::Log::Info("Localization",
                   "使用StreamingAsset中的语言:" + name + " => " + std::string(LanguageName(*lang)));
    return *lang;
  }
  std::string device;
  const LanguageEnum lang = DeviceLanguage(&device);
  eng::Log::Info("Localization", "没有找到StreamingAsset中的语言,使用系统语言:" + device + " => " +
                                     std::string(LanguageName(lang)));
  return lang;
}

}  // namespace KelmPlugin::Localization
