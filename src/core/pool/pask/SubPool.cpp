/*
 * Tracks all instances of a template in one vector and tells waiting from handed-out ones by their
 * active flag alone. Spawn switches on the first inactive entry or builds another; UnSpawn only
 * switches it off. An instance deactivated by other code therefore counts as waiting too.
 */
#include "core/pool/pask/SubPool.h"

#include <algorithm>

#include "core/pool/PoolTemplate.h"
#include "engine/Template.h"

namespace Game::PaskUtil::PaskPool::Pool {

// The name is read once here, so it stays available after the template is gone.
SubPool::SubPool(eng::Element* parent, const eng::Template* prefab)
    : m_parent(parent),
      m_prefab(const_cast<eng::Template*>(prefab)),
      name_(game::PoolTemplate(prefab).name()) {}

void SubPool::DropDestroyed() {
  std::erase_if(m_objects, [](const eng::Ref<eng::Element>& e) { return !e || e->destroyPending(); });
}

eng::Element* SubPool::Spawn() {
  // Must come before the search, which dereferences every entry without a check.
  DropDestroyed();
  eng::Element* chosen = nullptr;
  for (auto& e : m_objects)
    if (!e->activeSelf()) {
      chosen = e.get();
      break;
    }
  if (!chosen) {
    const eng::Template* prefab = m_prefab.get();
    if (!prefab) return nullptr;
    // Built as a root first, so that hanging it under the parent keeps the template's own placement.
    chosen = eng::Instantiate(*prefab, nullptr);
    if (!chosen) return nullptr;
    // If the parent is gone, the new instance stays a root.
    if (eng::Element* parent = m_parent.get()) chosen->SetParent(parent, true);
    m_objects.emplace_back(chosen);
  }
  chosen->SetActive(true);
  return chosen;
}

void SubPool::UnSpawn(const eng::Ref<eng::Element>& instance) {
  // The null test guards the call: a destroyed instance can still match a listed token.
  if (instance && Contains(instance)) instance->SetActive(false);
}

void SubPool::UnSpawnAll() {
  DropDestroyed();
  // By index: deactivation hooks may spawn from this pool.
  for (size_t i = 0; i < m_objects.size(); ++i)
    if (eng::Element* e = m_objects[i].get(); e && e->activeSelf()) e->SetActive(false);
}

bool SubPool::Contains(const eng::Ref<eng::Element>& instance) const {
  return std::any_of(m_objects.begin(), m_objects.end(),
                     [&](const eng::Ref<eng::Element>& e) { return e.token() == instance.token(); });
}

}  // namespace Game::PaskUtil::PaskPool::Pool
