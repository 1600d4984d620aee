#pragma once
// Components live on elements. Behaviours add the lifecycle hooks the world calls, in this order:
// OnCreated (once, when first active) -> OnEnabled -> OnFirstRun (next frame, before the first OnFrame)
// -> OnFrame / OnLateFrame every frame -> OnDisabled (always before OnDestroyed) -> OnDestroyed.
#include <cstdint>
#include <functional>

#include "engine/Object.h"
#include "engine/Reflection.h"
#include "engine/Routine.h"

namespace eng {

class Element;
class Transform;
class World;

class Component : public Object {
 public:
  ENG_OBJECT(Component, Object)
  Component() = default;
  ~Component() override;

  Element& element() const { return *element_; }
  Element* elementOrNull() const { return element_; }
  Transform& transform() const;
  bool created() const { return created_; }

 protected:
  // Once, when the element is first active in the hierarchy.
  virtual void OnCreated() {}
  // When really destroyed, if OnCreated ran.
  virtual void OnDestroyed() {}

 protected:
  // Engine-internal lifecycle steps; subclasses extend them and call the base.
  virtual void EngineActivated();    // the element became active in the hierarchy
  virtual void EngineDeactivated();  // the element stopped being active in the hierarchy
  virtual void EngineDestroying();   // the end of frame destroy, before OnDestroyed

 private:
  friend class Element;
  friend class World;
  Element* element_ = nullptr;
  bool created_ = false;
};

// A behaviour's lifecycle flags and what moves them (Element and the world drive the steps):
//
//   flag                 set                                          cleared
//   created()            EngineActivated, before OnCreated            the destroy step, before OnDestroyed
//   enabled()            set_enabled(true); true at first             set_enabled(false)
//   activeAndEnabled()   DoEnable, before OnEnabled; needs created,   DoDisable, before OnDisabled: on
//                        enabled, the element active, not on its      set_enabled(false), the element's
//                        way out (EngineActivated or set_enabled)     deactivation, EngineDestroying
//   firstRunQueued_      DoEnable, unless a first run is done or      the first-run phase, when it runs
//                        queued                                       or drops a disabled or dying one
//   firstRunDone_        the first-run phase, before OnFirstRun       never
//   destroyPending()     Destroy (with the subtree), the destroy      never
//                        step of DestroyImmediate and the teardown
//
// enabledFrame_ is the frame of the last DoEnable: OnFirstRun waits for a later one. OnFrame and
// OnLateFrame need activeAndEnabled, firstRunDone_ and no destroy pending. OnApplicationPause and
// OnApplicationQuit reach every created behaviour, enabled or not.
class Behaviour : public Component {
 public:
  ENG_OBJECT(Behaviour, Component)
  Behaviour();
  ~Behaviour() override;

  bool enabled() const { return enabled_; }
  void set_enabled(bool v);
  // Enabled and its element active in the hierarchy (OnEnabled ran and OnDisabled did not follow).
  bool activeAndEnabled() const { return hookEnabled_; }

  // Runs the routine at once up to its first wait; it then resumes in the world's routine phase.
  // Returns 0 (and does not start it) when the element is not active.
  RoutineId StartRoutine(Routine r);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();

  // Calls on scaled time, owned by this behaviour until it is destroyed.
  InvokeId Invoke(std::function<void()> fn, float delay);
  InvokeId Repeat(std::function<void()> fn, float firstDelay, float interval);
  void CancelInvoke(InvokeId id);
  void CancelInvokes();

  virtual void OnEnabled() {}
  virtual void OnDisabled() {}
  virtual void OnFirstRun() {}
  virtual void OnFrame() {}
  virtual void OnLateFrame() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}

 private:
  friend class World;
  void EngineActivated() override;
  void EngineDeactivated() override;
  void EngineDestroying() override;
  void DoEnable();
  void DoDisable();

  World* world_ = nullptr;
  size_t worldIndex_ = 0;
  uint64_t enabledFrame_ = 0;
  bool enabled_ = true;
  bool hookEnabled_ = false;
  bool firstRunDone_ = false;
  bool firstRunQueued_ = false;
};

}  // namespace eng
