/*
 * Holds the localized texts by key and turns a key into display text. Load merges a JSON table
 * into Dict without clearing it, so several tables can be loaded in turn and later ones win on
 * shared keys. Localized looks up, fills in arguments and restores line breaks, falling back to
 * the key itself.
 */
#include "core/localization/LocalizedDict.h"

#include <exception>

#include "core/json/Json.h"
#include "core/localization/LResources.h"
#include "core/localization/LocalizedUtil.h"
#include "engine/Log.h"

namespace KelmPlugin::Localization {

namespace {
constexpr const char* kTag = "Localization";
}

LocalizedDict& LocalizedDict::Ins() {
  static LocalizedDict ins;
  return ins;
}

void LocalizedDict::Load(std::string_view dictionaryPath) {
  auto* asset = game::LResources::Load<eng::TextAsset>(dictionaryPath);
  if (!asset) {
    eng::Log::Error(kTag, "没有找到当前语言对应的资源" + std::string(dictionaryPath));
    return;
  }
  try {
    auto table = KelmPlugin::Data::Json::JObject::Parse(asset->text());
    if (!table) {
      eng::Log::Error(kTag, "bad text table \"" + std::string(dictionaryPath) + "\": not a JSON object");
      return;
    }
    for (const auto& member : *table) {
      std::string text = member.value->AsString();  // strict: a non-string stops the load here
      // text is passed as an lvalue and copied, so it is still intact for the replacement below
      // when the key exists.
      auto [it, added] = Dict.try_emplace(member.key, text);
      if (!added) {
        eng::Log::Error(kTag,
                        game::LocalizedUtil::Format("发现重复的key{0},将替换该key对应的值", {member.key}));
        it->second = std::move(text);
      }
    }
  } catch (const std::exception& e) {
    // A broken table must not stop the boot: what was read stays, the rest shows keys.
    eng::Log::Error(kTag, "bad text table \"" + std::string(dictionaryPath) + "\": " + e.what());
  }
}

// Returns a pointer into Dict that the caller does not own, or null for an unknown key.
const std::string* LocalizedDict::Find(std::string_view key) const {
  auto it = Dict.find(std::string(key));
  return it == Dict.end() ? nullptr : &it->second;
}

std::string LocalizedDict::Localized(std::string_view key, const std::vector<std::string>& args) const {
  const std::string* text = Find(key);
  std::string result;
  // Without arguments Format is skipped, so a placeholder such as {0} stays in the text.
  if (text) result = args.empty() ? *text : game::LocalizedUtil::Format(*text, args);
  // A text that is present but empty counts as missing and shows its key.
  if (result.empty()) {
    eng::Log::Error(kTag, "没有找到相应的本地化字符串:" + std::string(key));
    return std::string(key);
  }
  return game::LocalizedUtil::RecoverNewLine(result);
}

}  // namespace KelmPlugin::Localization
