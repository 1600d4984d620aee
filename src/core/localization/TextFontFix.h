#pragma once
// Refreshes the reassigned fonts under its element whenever the engine rebuilds a font's glyph texture.
#include "engine/Component.h"
#include "engine/render/Font.h"

namespace game {

class TextFontFix : public eng::Behaviour {
 public:
  ENG_OBJECT(TextFontFix, eng::Behaviour)
  void OnCreated() override;
  void OnDestroyed() override;
  void OnTextureRebuilt(eng::Font* font);

 private:
  bool subscribed_ = false;
};

}  // namespace game
