/*
 * Forwards script calls to the static bus, keeping arguments as std::any and wrapping script
 * functions as bus listeners. Queued, immediate and listener calls all use the bus's own table, so
 * script and game code share ids and the rule of one signature per id.
 */
#include "core/messaging/Lua2csMessenger.h"

#include <utility>

#include "core/messaging/Messenger.h"

namespace game {

using std::any;

Lua2csMessenger& Lua2csMessenger::Instance() {
  // Allocated once and never deleted, so the reference stays valid during static destruction.
  static Lua2csMessenger* instance = new Lua2csMessenger();
  return *instance;
}

void Lua2csMessenger::Broadcast(uint32_t eventType) {
  Messenger::Broadcast(eventType);
}
// The argument type seen by the bus is std::any itself, whatever it holds. An any containing an
// int therefore reaches Callback<any> listeners but not Callback<int> ones, which are skipped
// silently.
void Lua2csMessenger::Broadcast(uint32_t eventType, any p1) {
  Messenger::Broadcast(eventType, std::move(p1));
}
void Lua2csMessenger::Broadcast(uint32_t eventType, any p1, any p2) {
  Messenger::Broadcast(eventType, std::move(p1), std::move(p2));
}
void Lua2csMessenger::Broadcast(uint32_t eventType, any p1, any p2, any p3) {
  Messenger::Broadcast(eventType, std::move(p1), std::move(p2), std::move(p3));
}

void Lua2csMessenger::BroadcastSync(uint32_t eventType) {
  Messenger::BroadcastSync(eventType);
}
void Lua2csMessenger::BroadcastSync(uint32_t eventType, any p1) {
  Messenger::BroadcastSync(eventType, std::move(p1));
}
void Lua2csMessenger::BroadcastSync(uint32_t eventType, any p1, any p2) {
  Messenger::BroadcastSync(eventType, std::move(p1), std::move(p2));
}
void Lua2csMessenger::BroadcastSync(uint32_t eventType, any p1, any p2, any p3) {
  Messenger::BroadcastSync(eventType, std::move(p1), std::move(p2), std::move(p3));
}

// Behaves the same as Broadcast, which the bus forwards to its own BroadcastAsync.
void Lua2csMessenger::BroadcastAsync(uint32_t eventType) {
  Messenger::BroadcastAsync(eventType);
}
void Lua2csMessenger::BroadcastAsync(uint32_t eventType, any p1) {
  Messenger::BroadcastAsync(eventType, std::move(p1));
}
void Lua2csMessenger::BroadcastAsync(uint32_t eventType, any p1, any p2) {
  Messenger::BroadcastAsync(eventType, std::move(p1), std::move(p2));
}
void Lua2csMessenger::BroadcastAsync(uint32_t eventType, any p1, any p2, any p3) {
  Messenger::BroadcastAsync(eventType, std::move(p1), std::move(p2), std::move(p3));
}

// Passed on unwrapped, so an equal handler can still be removed through the bus.
void Lua2csMessenger::AddListener(uint32_t eventType, const Callback<>& callback) {
  Messenger::AddListener(eventType, callback);
}

// The wrapper is registered even for an empty function, which is checked only on delivery. It
// fixes the id's signature to one any, so a later AddListener2 on the same id raises
// ListenerException.
void Lua2csMessenger::AddListener1(uint32_t eventType, MsgCallback1 callback) {
  Messenger::AddListener(eventType, Callback<any>([callback = std::move(callback)](any p1) {
                           if (callback) callback(p1);
                         }));
}

void Lua2csMessenger::AddListener2(uint32_t eventType, MsgCallback2 callback) {
  Messenger::AddListener(eventType, Callback<any, any>([callback = std::move(callback)](any p1, any p2) {
                           if (callback) callback(p1, p2);
                         }));
}

void Lua2csMessenger::AddListener3(uint32_t eventType, MsgCallback3 callback) {
  Messenger::AddListener(eventType,
                         Callback<any, any, any>([callback = std::move(callback)](any p1, any p2, any p3) {
                           if (callback) callback(p1, p2, p3);
                         }));
}

}  // namespace game
