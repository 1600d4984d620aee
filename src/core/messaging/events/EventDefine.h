#pragma once
// Event codes of the event hub.
#include <cstdint>
#include <string>

namespace game {

enum class EventDefine : int32_t { InGame = 0, OutGame = 1, WaterGenerateOver = 2, Win = 3 };

// The enumerator's name ("Win"), or the number for a value without one.
std::string EventDefineName(EventDefine e);

}  // namespace game
