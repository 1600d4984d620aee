#pragma once
// The message bus as an embedded script layer reaches it: object (std::any) arguments, and script
// callbacks wrapped as bus listeners. Adds no checks of its own; the bus's exceptions pass through.
#include <any>
#include <cstdint>
#include <functional>

#include "core/messaging/Callback.h"

namespace game {

class Lua2csMessenger {
 public:
  using MsgCallback1 = std::function<void(const std::any&)>;
  using MsgCallback2 = std::function<void(const std::any&, const std::any&)>;
  using MsgCallback3 = std::function<void(const std::any&, const std::any&, const std::any&)>;

  static Lua2csMessenger& Instance();

  // Queued.
  void Broadcast(uint32_t eventType);
  void Broadcast(uint32_t eventType, std::any p1);
  void Broadcast(uint32_t eventType, std::any p1, std::any p2);
  void Broadcast(uint32_t eventType, std::any p1, std::any p2, std::any p3);
  // Delivered before the call returns.
  void BroadcastSync(uint32_t eventType);
  void BroadcastSync(uint32_t eventType, std::any p1);
  void BroadcastSync(uint32_t eventType, std::any p1, std::any p2);
  void BroadcastSync(uint32_t eventType, std::any p1, std::any p2, std::any p3);
  // Queued.
  void BroadcastAsync(uint32_t eventType);
  void BroadcastAsync(uint32_t eventType, std::any p1);
  void BroadcastAsync(uint32_t eventType, std::any p1, std::any p2);
  void BroadcastAsync(uint32_t eventType, std::any p1, std::any p2, std::any p3);

  void AddListener(uint32_t eventType, const Callback<>& callback);
  // Each call registers a new wrapping listener, which only the bus's clean-up removes again.
  void AddListener1(uint32_t eventType, MsgCallback1 callback);
  void AddListener2(uint32_t eventType, MsgCallback2 callback);
  void AddListener3(uint32_t eventType, MsgCallback3 callback);

 private:
  Lua2csMessenger() = default;
};

}  // namespace game
