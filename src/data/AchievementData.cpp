/*
 * Unpacks flat config cells into one achievement; stage k reads cells 1 + 2k and 2 + 2k, and
 * missing cells read as 0.
 */
#include "data/AchievementData.h"

namespace game {

AchievementData::AchievementData(const std::vector<int>& info, const std::vector<std::string>& content) {
  auto at = [&](size_t i) { return i < info.size() ? info[i] : 0; };
  Type = at(0);
  for (size_t k = 0; k < 3; ++k) {
    Target[k] = at(1 + 2 * k);
    Reward[k] = at(2 + 2 * k);
  }
  for (size_t k = 0; k < 2 && k < content.size(); ++k) Content[k] = content[k];
}

}  // namespace game
