/*
 * Gives a label its font at creation, from the shared hook when one is set and from the resource
 * loader otherwise.
 */
#include "core/localization/TextFontReassign.h"

#include "core/localization/LResources.h"
#include "engine/Element.h"
#include "engine/ReflectionJson.h"

namespace KelmPlugin::UI {

ENG_REGISTER(TextFontReassign, "KelmPlugin.UI.TextFontReassign") {
  t.Field("fontPath", &TextFontReassign::fontPath).Field("text", &TextFontReassign::text);
}

// Shared by all instances and read on each ReAssign, so labels assigned before it is set keep
// their font until ReAssign runs again.
TextFontReassign::FontRequest TextFontReassign::onFontReq;

void TextFontReassign::ReAssign() {
  if (!text) text = eng::Ref<eng::ui::Text>(element().GetComponent<eng::ui::Text>());
  if (!text) return;
  if (onFontReq) {
    text->font = eng::Ref<eng::Font>(onFontReq(fontPath));  // whatever it gives, none included
    return;
  }
  text->font = eng::Ref<eng::Font>(game::LResources::Load<eng::Font>(fontPath));
}

void TextFontReassign::UpdateFont(eng::Font* font) {
  // Compares by identity, so labels using another font are not rebuilt.
  if (!text || text->font.get() != font) return;
  text->MarkAllDirty();  // rebuild the glyphs from the new texture
}

}  // namespace KelmPlugin::UI
