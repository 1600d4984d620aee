#pragma once
// A pool component keyed by template name: templates are loaded from the resources on first use, from
// `ResourceDir` when it is set, and their instances are made under this element.
#include <map>
#include <memory>
#include <string>

#include "core/pool/pask/SubPool.h"
#include "engine/Component.h"
#include "engine/Element.h"

namespace Game::PaskUtil::PaskPool::Pool {

class ObjectPool : public eng::Behaviour {
 public:
  ENG_OBJECT(ObjectPool, eng::Behaviour)

  std::string ResourceDir;  // the resource folder of the templates; empty: paths are the names

  // An active instance of the template of that name; null (logged) when it cannot be loaded.
  eng::Element* Spawn(const std::string& name);
  // Deactivates an instance of one of the sub-pools; anything else is left alone.
  void UnSpawn(const eng::Ref<eng::Element>& instance);
  void UnSpawnAll();
  // Loads the template and adds its sub-pool; false (logged) when there is nothing at its path.
  bool RegisterNew(const std::string& name);

  const SubPool* Find(const std::string& name) const;

 private:
  std::string PathOf(const std::string& name) const;
  std::map<std::string, std::unique_ptr<SubPool>> m_pools;
};

}  // namespace Game::PaskUtil::PaskPool::Pool
