/*
 * Replaces the label's text with the translation of its key on the first run, and offers two debug
 * actions that blank the label and refill it. An element without a label is left alone.
 */
#include "core/localization/TextHelper.h"

#include "core/localization/LocalizedUtil.h"
#include "engine/Element.h"
#include "engine/ReflectionJson.h"
#include "engine/ui/Text.h"

namespace KelmLocalization {

ENG_REGISTER(TextHelper, "KelmLocalization.TextHelper") {
  t.Field("Key", &TextHelper::Key).Field("OriginStringValue", &TextHelper::OriginStringValue);
}

void TextHelper::OnFirstRun() {
  auto* label = element().GetComponent<eng::ui::Text>();
  if (!label || Key.empty()) return;  // an empty key keeps the scene's text
  label->text = game::LocalizedUtil::ToLocalized(Key);
}

// Fills only an empty label, so existing text is never overwritten. The font dropped by DebugClean
// is not restored.
void TextHelper::DebugRecover() {
  auto* label = element().GetComponent<eng::ui::Text>();
  if (label && label->text.empty()) label->text = OriginStringValue;
}

void TextHelper::DebugClean() {
  if (auto* label = element().GetComponent<eng::ui::Text>()) {
    label->font = eng::Ref<eng::Font>();
    label->text.clear();
  }
}

}  // namespace KelmLocalization
