#pragma once
// Boot-scene component that picks the language (stored choice, else the device's, else English),
// loads its text tables and sets font substitution for traditional Chinese.
#include <string>

#include "core/localization/LanguageEnum.h"
#include "engine/Component.h"

namespace eng {
class Font;
}

namespace game {

class ModLocalization : public eng::Behaviour {
 public:
  ENG_OBJECT(ModLocalization, eng::Behaviour)
  // The font that stands in for the rounded ("cuyuan") faces in traditional Chinese.
  static constexpr const char* kSubstituteFont = "Arial.ttf";

  void OnFirstRun() override { Startup(); }
  // The whole start-up, callable on its own for the boot and for tests.
  static KelmPlugin::Localization::LanguageEnum Startup();
  static void ApplyFontRule(KelmPlugin::Localization::LanguageEnum lang);
  // The font used for kSubstituteFont: "Fonts/Arial" from the resources when present, else the default
  // CJK-capable font.
  static eng::Font* SubstituteFont();
};

}  // namespace game
