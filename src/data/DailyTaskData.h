#pragma once
#include <array>
#include <string>
#include <vector>

namespace game {

// One daily-task row: three targets, one reward, two content and two name texts.
struct DailyTaskData {
  int Type = 0;
  std::array<int, 3> Target{};
  int Reward = 0;
  std::array<std::string, 2> Content;
  std::array<std::string, 2> Name;

  DailyTaskData() = default;
  // info: type, targets 1..3, reward; content: content texts 1, 2, name texts 1, 2.
  DailyTaskData(const std::vector<int>& info, const std::vector<std::string>& content);
};

}  // namespace game
