/*
 * Settles the game's language at boot and prepares what depends on it. Startup reads the stored
 * choice first and asks the system only when that gives no language, with English as the last
 * resort. The result goes to Localization::Init, then the text tables are loaded and the font hook
 * is set or cleared.
 */
#include "data/lang/ModLocalization.h"

#include <exception>

#include "core/localization/LResources.h"
#include "core/localization/Localization.h"
#include "core/localization/TextFontReassign.h"
#include "core/security/PrefsStoreAES.h"
#include "data/lang/LString.h"
#include "engine/Log.h"
#include "engine/render/Font.h"

namespace game {

ENG_REGISTER(ModLocalization, "ModLocalization") {}

using KelmPlugin::Localization::LanguageEnum;
using KelmPlugin::Localization::Localization;

namespace {
constexpr const char* kTag = "ModLocalization";

LanguageEnum StoredLanguage() {
  try {
    const std::string stored = KelmPlugin::Security::PrefsStoreAES::GetString("lang", "");
    // Text that parses to no language becomes unkonwn, which Startup takes as the sign to ask the
    // system.
    return KelmPlugin::Localization::ParseLanguage(stored, true).value_or(LanguageEnum::unkonwn);
  } catch (const std::exception& e) {
    // A damaged entry must not stop the boot: choose again as on a first start.
    eng::Log::Error(kTag, std::string("stored language unreadable: ") + e.what());
    return LanguageEnum::unkonwn;
  }
}

LanguageEnum AcceptedSystemLanguage() {
  LanguageEnum sys = LanguageEnum::unkonwn;
  try {
    sys = Localization::SystemLang();
  } catch (const std::exception& e) {
    // A "language.txt" naming no language is a packaging fault; the device language still serves.
    eng::Log::Error(kTag, std::string("language.txt: ") + e.what());
    sys = Localization::DeviceLanguage();
  }
  // Only these five languages pass; a system set to another one gives unkonwn, which Startup turns
  // into English.
  switch (sys) {
    case LanguageEnum::zh:
    case LanguageEnum::zht:
    case LanguageEnum::en:
    case LanguageEnum::kr:
    case LanguageEnum::jp:
      return sys;
    default:
      return LanguageEnum::unkonwn;
  }
}
}  // namespace

eng::Font* ModLocalization::SubstituteFont() {
  if (auto* f = eng::Resources::Load<eng::Font>("Fonts/Arial")) return f;
  return eng::Font::Default();
}

void ModLocalization::ApplyFontRule(LanguageEnum lang) {
  if (lang != LanguageEnum::zht) {
    // The hook is static and outlives this call, so one set earlier for zht has to be cleared for
    // other languages.
    KelmPlugin::UI::TextFontReassign::onFontReq = nullptr;
    return;
  }
  KelmPlugin::UI::TextFontReassign::onFontReq = [](const std::string& path) -> eng::Font* {
    // Matches anywhere in the path, so each font whose path contains "cuyuan" is replaced; other
    // paths load normally.
    if (path.find("cuyuan") != std::string::npos) return SubstituteFont();
    return LResources::Load<eng::Font>(path);
  };
}

LanguageEnum ModLocalization::Startup() {
  LanguageEnum lang = StoredLanguage();
  if (lang == LanguageEnum::unkonwn) {
    lang = AcceptedSystemLanguage();
    ApplyFontRule(Localization::Language());
    if (lang == LanguageEnum::unkonwn) lang = LanguageEnum::en;
  }
  // From here lang is a real language, since unkonwn was replaced by English above.
  Localization::Init(lang);
  LString::Load_ScriptText();
  LString::Load_UIPrefabText();
  ApplyFontRule(lang);
  eng::Log::Info(kTag, "本地化初始化完成...");
  return lang;
}

}  // namespace game
