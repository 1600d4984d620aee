/*
 * Registers a hook with the current world while the component is enabled; at each input phase that
 * hook runs the bus, provided its owner is the bus's driver.
 */
#include "core/messaging/MessengerHelper.h"

#include "core/messaging/Messenger.h"

ENG_REGISTER(game::MessengerHelper, "game.MessengerHelper") {
  t.Method("CleanMessenger", &game::MessengerHelper::CleanMessenger);
}

namespace game {

MessengerHelper::MessengerHelper() {
  hook_.owner = this;
}

MessengerHelper::~MessengerHelper() {
  if (world_) world_->RemoveService(&hook_);
}

void MessengerHelper::CleanMessenger() {
  Messenger::Cleanup();
}

void MessengerHelper::OnEnabled() {
  world_ = eng::World::CurrentOrNull();
  if (world_) world_->AddService(&hook_);
}

void MessengerHelper::OnDisabled() {
  if (world_) world_->RemoveService(&hook_);
  // Null tells the destructor that the hook is already withdrawn.
  world_ = nullptr;
  Messenger::Cleanup();
}

void MessengerHelper::FrameHook::OnInputPhase() {
  if (Messenger::IsDriver(owner)) Messenger::Update();
}

}  // namespace game
