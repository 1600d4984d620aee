/*
 * Turns activation and enabling into guarded hook calls, and passes routines and delayed calls to
 * the world with the behaviour as their owner. Element's activation steps and set_enabled both end
 * in DoEnable or DoDisable, where hookEnabled_ keeps OnEnabled and OnDisabled alternating. While
 * world_ is null, scheduling calls do nothing or return 0.
 */
#include "engine/Component.h"

#include "engine/Element.h"
#include "engine/GuardedCall.h"
#include "engine/Log.h"
#include "engine/World.h"

namespace eng {

ENG_REGISTER(Component, "Component") {}
ENG_REGISTER(Behaviour, "Behaviour") {}

Component::~Component() = default;

Transform& Component::transform() const {
  return element_->transform();
}

void Component::EngineActivated() {
  if (created_) return;
  // Set before the hook, so an OnCreated that switches its element off and on again does not run a
  // second time.
  created_ = true;
  GuardedCall([this] { return "OnCreated of " + DescribeObject(this); }, [this] { OnCreated(); });
}

void Component::EngineDeactivated() {}
void Component::EngineDestroying() {}

Behaviour::Behaviour() {
  world_ = World::CurrentOrNull();
  if (world_) world_->RegisterBehaviour(this);
}

Behaviour::~Behaviour() {
  if (world_) {
    world_->StopRoutinesOf(this);
    world_->CancelInvokesOf(this);
    world_->UnregisterBehaviour(this);
  }
}

void Behaviour::EngineActivated() {
  Component::EngineActivated();
  // OnCreated may have changed any of these. If it called set_enabled(false) and then
  // set_enabled(true), OnEnabled has already run, and hookEnabled_ prevents a second call.
  if (enabled_ && !hookEnabled_ && element().activeInHierarchy() && !destroyPending()) DoEnable();
}

void Behaviour::EngineDeactivated() {
  if (hookEnabled_) DoDisable();
  // Routines end with deactivation even if the behaviour was disabled; pending invokes stay until
  // cancelled or destroyed.
  if (world_) world_->StopRoutinesOf(this);
}

void Behaviour::EngineDestroying() {
  if (hookEnabled_) DoDisable();
  if (world_) {
    world_->StopRoutinesOf(this);
    world_->CancelInvokesOf(this);
  }
}

void Behaviour::set_enabled(bool v) {
  if (enabled_ == v) return;
  enabled_ = v;
  if (!created() || !element().activeInHierarchy()) return;
  if (v && !hookEnabled_ && !destroyPending())
    DoEnable();
  else if (!v && hookEnabled_)
    DoDisable();
}

void Behaviour::DoEnable() {
  // Set before the hook, so a set_enabled(false) inside OnEnabled still reaches DoDisable.
  hookEnabled_ = true;
  if (world_) {
    enabledFrame_ = world_->time().frameCount;
    if (!firstRunDone_ && !firstRunQueued_) {
      firstRunQueued_ = true;
      world_->QueueFirstRun(this);
    }
  }
  GuardedCall([this] { return "OnEnabled of " + DescribeObject(this); }, [this] { OnEnabled(); });
}

void Behaviour::DoDisable() {
  hookEnabled_ = false;
  GuardedCall([this] { return "OnDisabled of " + DescribeObject(this); }, [this] { OnDisabled(); });
}

RoutineId Behaviour::StartRoutine(Routine r) {
  if (!world_ || !r.valid()) return 0;
  if (!created() || !element().activeInHierarchy() || destroyPending()) {
    Log::Warning("Routine", "not started: " + DescribeObject(this) + " is not active");
    return 0;
  }
  return world_->StartRoutine(this, std::move(r));
}

void Behaviour::StopRoutine(RoutineId id) {
  if (world_) world_->StopRoutine(id);
}

void Behaviour::StopAllRoutines() {
  if (world_) world_->StopRoutinesOf(this);
}

InvokeId Behaviour::Invoke(std::function<void()> fn, float delay) {
  return world_ ? world_->AddInvoke(this, std::move(fn), delay, -1) : 0;
}

InvokeId Behaviour::Repeat(std::function<void()> fn, float firstDelay, float interval) {
  // Invoke passes -1 for its single call, so a negative interval is raised to 0 here: Repeat(fn,
  // 2, -5) is added with interval 0.
  return world_ ? world_->AddInvoke(this, std::move(fn), firstDelay, interval < 0 ? 0 : interval) : 0;
}

void Behaviour::CancelInvoke(InvokeId id) {
  if (world_) world_->CancelInvoke(id);
}

void Behaviour::CancelInvokes() {
  if (world_) world_->CancelInvokesOf(this);
}

}  // namespace eng
