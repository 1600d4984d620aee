#pragma once
// Delayed actions that belong to a component: the wait runs as a routine of the host, so it ends
// without running the action when the host is destroyed or its element deactivated first.
#include "engine/Callback.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace PaskTool {

class Timer {
 public:
  // Runs `task` once after `delay` seconds of scaled game time (a delay of 0 means the next frame).
  // Nothing happens for a missing or destroyed host. Returns the routine, 0 when none was started.
  static eng::RoutineId WaitToDo(const eng::Ref<eng::Behaviour>& host, float delay, eng::Callback<> task);

  // Destroyed already, or on its way out at the end of this frame (itself, its element or an ancestor).
  static bool IsLeaving(const eng::Behaviour& b);

  // The host of the latest call.
  static eng::Behaviour* LastHost() { return _behaviour.get(); }

 private:
  inline static eng::Ref<eng::Behaviour> _behaviour;
};

}  // namespace PaskTool
