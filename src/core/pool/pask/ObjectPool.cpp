/*
 * Routes each spawn by name to a sub-pool, which is created from a loaded template when the name
 * is first used. A returned instance carries no name, so UnSpawn searches the sub-pools for the
 * one that holds it. The map owns the sub-pools.
 */
#include "core/pool/pask/ObjectPool.h"

#include "engine/Log.h"
#include "engine/ReflectionJson.h"
#include "engine/Resources.h"

namespace Game::PaskUtil::PaskPool::Pool {

ENG_REGISTER(ObjectPool, "Game.PaskUtil.PaskPool.Pool.ObjectPool") {
  t.Field("ResourceDir", &ObjectPool::ResourceDir);
}

namespace {
// An empty string counts as blank too, since the search finds nothing in it.
bool IsBlank(const std::string& s) {
  return s.find_first_not_of(" \t\r\n\f\v") == std::string::npos;
}
}  // namespace

std::string ObjectPool::PathOf(const std::string& name) const {
  // With ResourceDir "Fx", the name "Spark" gives "Fx/Spark"; a blank ResourceDir gives just
  // "Spark".
  return IsBlank(ResourceDir) ? name : ResourceDir + "/" + name;
}

eng::Element* ObjectPool::Spawn(const std::string& name) {
  auto it = m_pools.find(name);
  if (it == m_pools.end()) {
    if (!RegisterNew(name)) return nullptr;
    // The first lookup gave the end iterator, so the new entry has to be looked up again.
    it = m_pools.find(name);
  }
  return it->second->Spawn();
}

bool ObjectPool::RegisterNew(const std::string& name) {
  const std::string path = PathOf(name);
  const auto* prefab = eng::Resources::Load<eng::Template>(path);
  if (!prefab) {
    eng::Log::Error("ObjectPool", "no template at \"" + path + "\" for " + element().Path());
    return false;
  }
  // Registering a name again replaces its sub-pool, and UnSpawn no longer finds the instances the
  // old one made.
  auto sub = std::make_unique<SubPool>(&element(), prefab);
  // Filed under the name asked for, so that the next spawn of that name finds it even when the
  // template calls itself otherwise.
  m_pools.insert_or_assign(name, std::move(sub));
  return true;
}

void ObjectPool::UnSpawn(const eng::Ref<eng::Element>& instance) {
  for (auto& [name, sub] : m_pools)
    if (sub->Contains(instance)) {
      sub->UnSpawn(instance);
      return;
    }
}

void ObjectPool::UnSpawnAll() {
  for (auto& [name, sub] : m_pools) sub->UnSpawnAll();
}

const SubPool* ObjectPool::Find(const std::string& name) const {
  auto it = m_pools.find(name);
  return it == m_pools.end() ? nullptr : it->second.get();
}

}  // namespace Game::PaskUtil::PaskPool::Pool
