#pragma once
// A level's main goal, numbered as the HUD reports it.
#include <cstdint>

namespace game {

enum class MainGoalType : int32_t {
  CoinNum = 0,   // coins earned
  DishNum = 1,   // dishes served
  GoodMood = 2,  // customers leaving happy
};

}  // namespace game
