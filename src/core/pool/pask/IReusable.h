#pragma once
// The reuse interface of pooled objects; the pool itself only activates and deactivates instances and
// calls neither operation.
namespace Game::PaskUtil::PaskPool::Pool {

class IReusable {
 public:
  virtual ~IReusable() = default;
  virtual void OnSpawn() = 0;
  virtual void OnUnspawn() = 0;
};

}  // namespace Game::PaskUtil::PaskPool::Pool
