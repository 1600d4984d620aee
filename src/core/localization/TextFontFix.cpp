#include "core/localization/TextFontFix.h"

#include "core/localization/TextFontReassign.h"
#include "engine/Element.h"

namespace game {

ENG_REGISTER(TextFontFix, "TextFontFix") {}

void TextFontFix::OnCreated() {
  // The engine's list holds plain functions and cannot drop one, so the listener holds a weak
  // reference and goes quiet once this component is destroyed.
  eng::Ref<TextFontFix> self(this);
  eng::Font::textureRebuilt().push_back([self](eng::Font* f) {
    if (self) self->OnTextureRebuilt(f);
  });
  subscribed_ = true;
}

void TextFontFix::OnDestroyed() {
  subscribed_ = false;
}

void TextFontFix::OnTextureRebuilt(eng::Font* font) {
  if (!subscribed_) return;
  for (auto* r : element().FindAllInSubtree<KelmPlugin::UI::TextFontReassign>(false)) r->UpdateFont(font);
}

}  // namespace game
