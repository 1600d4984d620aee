/*
 * Unpacks flat config cells into one daily task; missing numbers read as 0, and texts 0 and 1 fill
 * Content, 2 and 3 Name.
 */
#include "data/DailyTaskData.h"

namespace game {

DailyTaskData::DailyTaskData(const std::vector<int>& info, const std::vector<std::string>& content) {
  auto at = [&](size_t i) { return i < info.size() ? info[i] : 0; };
  Type = at(0);
  for (size_t k = 0; k < 3; ++k) Target[k] = at(1 + k);
  Reward = at(4);
  for (size_t k = 0; k < 2; ++k) {
    if (k < content.size()) Content[k] = content[k];
    if (k + 2 < content.size()) Name[k] = content[k + 2];
  }
}

}  // namespace game
