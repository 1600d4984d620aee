/*
 * Instantiates two configured lists once, on creation: direct references first, then resource
 * paths, with a bad entry logged and skipped so that the rest still load.
 */
#include "core/util/LoadPrefabOnAwake.h"

#include "engine/Element.h"
#include "engine/Log.h"
#include "engine/ReflectionJson.h"
#include "engine/Template.h"

namespace HollinUtility {

// These strings are the names reflection knows the fields by, so renaming one affects data that
// uses it.
ENG_REGISTER(LoadPrefabOnAwake, "HollinUtility.LoadPrefabOnAwake") {
  t.Field("_asParent", &LoadPrefabOnAwake::_asParent)
      .Field("Prefabs", &LoadPrefabOnAwake::Prefabs)
      .Field("PrefabsInRes", &LoadPrefabOnAwake::PrefabsInRes);
}

void LoadPrefabOnAwake::OnCreated() {
  // Both lists share this parent; null attaches the copies to no element.
  eng::Element* parent = _asParent ? &element() : nullptr;
  for (const auto& p : Prefabs) {
    if (const eng::Template* t = p.get())
      eng::Instantiate(*t, parent);
    else
      eng::Log::Error("LoadPrefabOnAwake", "an empty template entry on " + element().Path());
  }
  for (const std::string& path : PrefabsInRes) {
    if (const auto* t = eng::Resources::Load<eng::Template>(path))
      eng::Instantiate(*t, parent);
    else
      eng::Log::Error("LoadPrefabOnAwake", "no template at \"" + path + "\" for " + element().Path());
  }
}

}  // namespace HollinUtility
