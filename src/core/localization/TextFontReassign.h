#pragma once
// Loads its label's font by resource path (language folder first), or asks onFontReq when that is set
// (the language start-up module substitutes fonts for some languages).
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/render/Font.h"
#include "engine/ui/Text.h"

namespace KelmPlugin::UI {

class TextFontReassign : public eng::Behaviour {
 public:
  ENG_OBJECT(TextFontReassign, eng::Behaviour)
  using FontRequest = std::function<eng::Font*(const std::string& fontPath)>;
  static FontRequest onFontReq;

  std::string fontPath;
  eng::Ref<eng::ui::Text> text;  // its own element's label when not set

  void OnCreated() override { ReAssign(); }
  void ReAssign();
  // Rebuilds the label's glyphs when it uses `font`.
  void UpdateFont(eng::Font* font);
};

}  // namespace KelmPlugin::UI
