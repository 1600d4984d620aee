/*
 * Makes a separate root and pool on every call, even for a repeated name, and returns the pool
 * with its folder set.
 */
#include "core/pool/pask/ObjectPoolManager.h"

#include "engine/Element.h"

namespace Game::PaskUtil::PaskPool::Pool {

ObjectPool* ObjectPoolManager::CreatePool(const std::string& poolName, const std::string& resourceDir) {
  eng::Element* root = eng::CreateElement(poolName + "_Pool");
  auto* pool = root->AddComponent<ObjectPool>();
  pool->ResourceDir = resourceDir;
  return pool;
}

}  // namespace Game::PaskUtil::PaskPool::Pool
