#pragma once
// The text table of the current language: every loaded table shares one key -> text map, later tables
// overriding earlier ones key by key.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace KelmPlugin::Localization {

class LocalizedDict {
 public:
  static LocalizedDict& Ins();

  // Loads the text resource at `dictionaryPath` (language folder first), a flat JSON object of strings.
  // A missing or malformed table is logged; members read before a bad one stay loaded.
  void Load(std::string_view dictionaryPath);
  void UnLoad() { Dict.clear(); }
  // The text of `key` with "$$$" made line breaks and {0}, {1}... filled; the key itself (logged) when
  // the table has no text for it.
  std::string Localized(std::string_view key, const std::vector<std::string>& args = {}) const;
  // Null when absent.
  const std::string* Find(std::string_view key) const;

  std::unordered_map<std::string, std::string> Dict;
};

}  // namespace KelmPlugin::Localization
