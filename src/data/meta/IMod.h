#pragma once
// A meta module whose state the module controller loads once at boot and saves periodically.
namespace game {

class IMod {
 public:
  virtual ~IMod() = default;
  virtual void Load() = 0;
  virtual void Save() = 0;
};

}  // namespace game
