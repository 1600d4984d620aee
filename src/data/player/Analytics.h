#pragma once
// The game's one door to the analytics service. Until the service module is connected, events go to
// the log; tests and the service replace the sink.
#include <functional>
#include <map>
#include <string>

namespace game {

class Analytics {
 public:
  using Params = std::map<std::string, std::string>;
  using Sink = std::function<void(const std::string& eventId, const Params& params)>;

  static void StatEvent(const std::string& eventId, const Params& params = {});
  // Null restores the logging sink.
  static void SetSink(Sink sink);
};

}  // namespace game
