#pragma once
// Makes pool components on root elements of their own.
#include <string>

#include "core/pool/pask/ObjectPool.h"

namespace Game::PaskUtil::PaskPool::Pool {

class ObjectPoolManager {
 public:
  // A new root element named `poolName` + "_Pool" carrying an ObjectPool that loads from `resourceDir`.
  ObjectPool* CreatePool(const std::string& poolName, const std::string& resourceDir);
};

}  // namespace Game::PaskUtil::PaskPool::Pool
