/*
 * Passes events to the installed sink, or writes them to the debug log while none is set.
 */
#include "data/player/Analytics.h"

#include "engine/Log.h"

namespace game {
namespace {
// A function-local static is created on first use, so a sink can be set during static start-up.
Analytics::Sink& CurrentSink() {
  static Analytics::Sink sink;
  return sink;
}
}  // namespace

void Analytics::StatEvent(const std::string& eventId, const Params& params) {
  if (const auto& sink = CurrentSink()) {
    sink(eventId, params);
    return;
  }
  std::string text = eventId;
  for (const auto& [k, v] : params) text += " " + k + "=" + v;
  eng::Log::Debug("Analytics", text);
}

void Analytics::SetSink(Sink sink) {
  CurrentSink() = std::move(sink);
}

}  // namespace game
