#include "core/messaging/events/EventCenter.h"

namespace game {

std::unordered_map<EventDefine, EventCenter::Entry>& EventCenter::Table() {
  static auto* table = new std::unordered_map<EventDefine, Entry>();  // never destroyed, like the bus
  return *table;
}

}  // namespace game
