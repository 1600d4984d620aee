#pragma once
#include <string>

namespace game {

// A scripted level: orders, arrival intervals and customer kinds as the generators' texts.
struct ConstantLevel {
  int levelIndex = 0;
  std::string OrderIndex;
  std::string TimeInterval;
  std::string RoleIndex;
};

}  // namespace game
