#pragma once
#include <array>

namespace game {

// What the level map and the HUD show of a level: its place, goals and reward.
struct LevelOutSide {
  int levelMainIndex = 0;
  int levelSecondIndex = 0;
  int secondGoalType = 0;          // 0 none, else the side-goal kind
  std::array<int, 3> firstGoal{};  // position of the non-zero entry = goal kind, value = amount
  int diamondReward = 0;
  int openPatience = 0;  // 1: customers' patience runs
};

}  // namespace game
