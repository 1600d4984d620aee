#pragma once
// Implemented by components that want to hear when their element is handed out by a UI pool and when
// it is taken back.
namespace game {

class IUIPoolBehaviour {
 public:
  virtual ~IUIPoolBehaviour() = default;
  // Just handed out and activated.
  virtual void OnUISpawned() = 0;
  // Being taken back; still active and in place.
  virtual void OnUIDespawn() = 0;
};

}  // namespace game
