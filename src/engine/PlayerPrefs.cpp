/*
 * Flushes a changed preferences store on world events, with a pause between end-of-frame attempts
 * after a failure.
 */
#include "engine/PlayerPrefs.h"

namespace eng {
namespace {
// A failing disk is retried this often rather than every frame.
constexpr double kRetrySeconds = 2.0;
}  // namespace

PrefsFlushService::PrefsFlushService(World& world, Prefs& store) : world_(world), store_(store) {
  world_.AddService(this);
}

PrefsFlushService::~PrefsFlushService() {
  world_.RemoveService(this);
}

void PrefsFlushService::TryFlush() {
  if (!store_.dirty()) return;
  ++flushes_;
  // A failure at 10.0 holds OnEndOfFrame back until 12.0. Pause and quit do not look at retryAt_,
  // as no later frame may come.
  if (!store_.Flush()) retryAt_ = world_.time().realTime + kRetrySeconds;
}

void PrefsFlushService::OnEndOfFrame() {
  if (store_.dirty() && world_.time().realTime >= retryAt_) TryFlush();
}

void PrefsFlushService::OnApplicationPause(bool paused) {
  if (paused) TryFlush();
}

void PrefsFlushService::OnApplicationQuit() {
  TryFlush();
}

}  // namespace eng
