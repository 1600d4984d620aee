#pragma once
#include <array>
#include <string>
#include <vector>

namespace game {

// One achievement row: three stages of target and reward.
struct AchievementData {
  int Type = 0;
  std::array<int, 3> Target{};
  std::array<int, 3> Reward{};
  std::array<std::string, 2> Content;

  AchievementData() = default;
  // info: type, target 1, reward 1, target 2, reward 2, target 3, reward 3; content: two texts.
  AchievementData(const std::vector<int>& info, const std::vector<std::string>& content);
};

}  // namespace game
