#pragma once
// Base of components that implement the reuse interface.
#include "core/pool/pask/IReusable.h"
#include "engine/Component.h"

namespace Game::PaskUtil::PaskPool::Pool {

class ReusbleObject : public eng::Behaviour, public IReusable {
 public:
  ENG_OBJECT(ReusbleObject, eng::Behaviour)
  void OnUnspawn() override = 0;
  void OnSpawn() override = 0;
};

}  // namespace Game::PaskUtil::PaskPool::Pool
