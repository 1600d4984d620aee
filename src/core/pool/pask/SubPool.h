#pragma once
// Every instance made from one template, in the order made. An active instance is handed out, an
// inactive one waits; instances are never taken out (only ones destroyed from outside are dropped).
#include <string>
#include <vector>

#include "engine/Element.h"
#include "engine/Object.h"
#include "engine/Resources.h"

namespace Game::PaskUtil::PaskPool::Pool {

class SubPool {
 public:
  SubPool(eng::Element* parent, const eng::Template* prefab);

  // The first waiting instance, or a new copy under the parent keeping the template's own placement;
  // null when the template cannot be built.
  eng::Element* Spawn();
  void UnSpawn(const eng::Ref<eng::Element>& instance);
  void UnSpawnAll();
  bool Contains(const eng::Ref<eng::Element>& instance) const;
  // The template's own name.
  const std::string& Name() const { return name_; }
  size_t count() const { return m_objects.size(); }

 private:
  void DropDestroyed();

  eng::Ref<eng::Element> m_parent;
  eng::Ref<eng::Template> m_prefab;
  std::vector<eng::Ref<eng::Element>> m_objects;
  std::string name_;
};

}  // namespace Game::PaskUtil::PaskPool::Pool
