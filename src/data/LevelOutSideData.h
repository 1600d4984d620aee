#pragma once

namespace game {

enum class LevelType { constantType = 0, randomType = 1, timeType = 2, customerType = 3 };

// Declared for level tooling; no sheet fills it.
struct LevelOutSideData {
  inline static LevelType levelType = LevelType::constantType;  // one value for the whole type
  int levelMainIndex = 0;
  int levelSonIndex = 0;
  int customerNum = 0;
  float levelTime = 0.f;

  LevelOutSideData() = default;
  LevelOutSideData(LevelType type, int mainIndex, int sonIndex, int customers, float time)
      : levelMainIndex(mainIndex), levelSonIndex(sonIndex), customerNum(customers), levelTime(time) {
    levelType = type;
  }
};

}  // namespace game
