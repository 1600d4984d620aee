#pragma once
// Implemented by a component that wants to hear when a pool hands out or takes back its element (only
// pools set to send pool messages call it).
namespace HollinUtility {

class IPoolObject {
 public:
  virtual ~IPoolObject() = default;
  virtual void OnPoolSpawn() = 0;
  virtual void OnPoolDespawn() = 0;
};

}  // namespace HollinUtility
