/*
 * Compares the current language with the component's list once at creation and switches elements
 * on or off accordingly. An empty list matches no language, so everything it controls is switched
 * off.
 */
#include "core/localization/ShowByLang.h"

#include <algorithm>

#include "core/localization/Localization.h"
#include "engine/ReflectionJson.h"

namespace KelmPlugin::Localization {

ENG_REGISTER(ShowByLang, "KelmPlugin.Localization.ShowByLang") {
  t.Field("langs", &ShowByLang::langs)
      .Field("show", &ShowByLang::show)
      .Field("Targets", &ShowByLang::Targets);
}

void ShowByLang::OnCreated() {
  const bool on = std::find(langs.begin(), langs.end(), Localization::Language()) != langs.end();
  // The own element is switched only when there are no targets.
  if (Targets.empty()) {
    element().SetActive(on);
    return;
  }
  for (auto& target : Targets)
    if (target) target->SetActive(on);
}

}  // namespace KelmPlugin::Localization
