/*
 * Turns an event code into text through a switch, falling back to decimal digits, so a code of 7
 * gives "7".
 */
#include "core/messaging/events/EventDefine.h"

namespace game {

std::string EventDefineName(EventDefine e) {
  switch (e) {
    case EventDefine::InGame:
      return "InGame";
    case EventDefine::OutGame:
      return "OutGame";
    case EventDefine::WaterGenerateOver:
      return "WaterGenerateOver";
    case EventDefine::Win:
      return "Win";
  }
  return std::to_string(static_cast<int32_t>(e));
}

}  // namespace game
