#pragma once
// A pool that is also reachable as `PoolOf<T>::Ins()`. Published from its creation until any pool of
// that type is destroyed.
#include "core/pool/hollin/Pool.h"

namespace HollinUtility {

template <class T>
class PoolOf : public Pool {
 public:
  static T* Ins() { return _instance.get(); }

 protected:
  void OnCreated() override {
    _instance = eng::Ref<T>(static_cast<T*>(this));
    Pool::OnCreated();
  }
  void OnDestroyed() override { _instance.reset(); }

 private:
  inline static eng::Ref<T> _instance;
};

}  // namespace HollinUtility
