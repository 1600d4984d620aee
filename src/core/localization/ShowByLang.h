#pragma once
// Shows its element (or its targets) only in the listed languages, decided once when created.
#include <vector>

#include "core/localization/LanguageEnum.h"
#include "engine/Component.h"
#include "engine/Element.h"

namespace KelmPlugin::Localization {

class ShowByLang : public eng::Behaviour {
 public:
  ENG_OBJECT(ShowByLang, eng::Behaviour)
  std::vector<LanguageEnum> langs;
  bool show = true;  // kept for scene data; not consulted
  std::vector<eng::Ref<eng::Element>> Targets;

  void OnCreated() override;
};

}  // namespace KelmPlugin::Localization
