#pragma once
#include <vector>

namespace game {

// The inputs of a generated order list.
struct RandomLevel {
  int levelIndex = 0;
  int levelTime = 0;
  int personNum = 0;
  std::vector<int> dishes;  // one count per dish kind, in column order
};

}  // namespace game
