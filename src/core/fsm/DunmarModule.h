#pragma once
// Base of the framework's long-lived services: initialised step by step over frames by their owner,
// ticked once per frame, shut down at the end.
#include "engine/Routine.h"

namespace Dunmar {

class DunmarModule {
 public:
  DunmarModule() = default;
  virtual ~DunmarModule() = default;
  DunmarModule(const DunmarModule&) = delete;
  DunmarModule& operator=(const DunmarModule&) = delete;

  // Higher runs first where an owner orders several modules.
  virtual int Priority() const { return 0; }
  virtual void Shutdown() = 0;
  // Scaled and unscaled seconds since the last tick.
  virtual void OnUpdate(float elapseSeconds, float realElapseSeconds) = 0;
  // The step sequence the owner runs as a routine (awaited as a nested routine) before the first tick.
  virtual eng::Routine OnInit() = 0;
};

}  // namespace Dunmar
