#pragma once
// Makes copies of templates when its element is created: the ones referenced, then the ones named by
// resource path, in order; with `_asParent` they hang under this element.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Resources.h"

namespace HollinUtility {

class LoadPrefabOnAwake : public eng::Behaviour {
 public:
  ENG_OBJECT(LoadPrefabOnAwake, eng::Behaviour)
  bool _asParent = false;
  std::vector<eng::Ref<eng::Template>> Prefabs;
  std::vector<std::string> PrefabsInRes;

 protected:
  void OnCreated() override;
};

}  // namespace HollinUtility
