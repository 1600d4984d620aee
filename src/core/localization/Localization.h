#pragma once
// The current language, its folder prefix and culture, and the device's own language.
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/localization/LanguageEnum.h"

namespace KelmPlugin::Localization {

using LanguageChange = std::function<void(LanguageEnum oldLang, LanguageEnum newLang)>;

// An unknown language name in "language.txt".
class LanguageParseException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Localization {
 public:
  static LanguageEnum Language() { return language_; }
  // Fires OnLanguageChanged on every assignment, also when the language stays the same.
  static void SetLanguage(LanguageEnum lang);
  static void Init(LanguageEnum lang) { SetLanguage(lang); }

  // "en/" and so on; empty for unkonwn.
  static std::string LanguagePath(LanguageEnum lang);
  // "en-US" and so on; empty for unkonwn.
  static std::string CultureInfo(LanguageEnum lang);
  static std::string CurrentPath() { return LanguagePath(language_); }
  static std::string ConvertAssetPath(std::string_view path) { return CurrentPath() + std::string(path); }
  // The culture in effect: that of the language, "en-US" when it has none. The process locale is left
  // alone so that number parsing and formatting stay the same in every language.
  static const std::string& CurrentCulture() { return culture_; }

  // "language.txt" from the streaming assets when it reads, else the desktop locale. Throws
  // LanguageParseException when the file names no language.
  static LanguageEnum SystemLang();
  // The desktop's language from LC_ALL, LC_MESSAGES or LANG ("zh_TW.UTF-8" and so on).
  static LanguageEnum DeviceLanguage(std::string* description = nullptr);

  static LanguageChange OnLanguageChanged;

 private:
  static LanguageEnum language_;
  static std::string culture_;
};

}  // namespace KelmPlugin::Localization
