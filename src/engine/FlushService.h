#pragma once
// Writes a durable store at the points the engine promises: at most once per frame when something
// changed, when the application pauses and when it quits. A failing disk is retried every 2 seconds of
// real time rather than every frame. Store needs dirty() and Flush().
#include "engine/World.h"

namespace eng {

template <class Store>
class FlushService : public IWorldService {
 public:
  static constexpr double kRetrySeconds = 2.0;

  // Registers with the world; `store` must outlive it.
  FlushService(World& world, Store& store) : world_(world), store_(store) { world_.AddService(this); }
  ~FlushService() override { world_.RemoveService(this); }
  FlushService(const FlushService&) = delete;
  FlushService& operator=(const FlushService&) = delete;

  void OnEndOfFrame() override {
    if (store_.dirty() && world_.time().realTime >= retryAt_) TryFlush();
  }
  void OnApplicationPause(bool paused) override {
    if (paused) TryFlush();
  }
  void OnApplicationQuit() override { TryFlush(); }

  int flushCount() const { return flushes_; }

 private:
  void TryFlush() {
    if (!store_.dirty()) return;
    ++flushes_;
    if (!store_.Flush()) retryAt_ = world_.time().realTime + kRetrySeconds;
  }

  World& world_;
  Store& store_;
  double retryAt_ = 0;
  int flushes_ = 0;
};

}  // namespace eng
