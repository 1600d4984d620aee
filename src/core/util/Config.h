#pragma once

namespace game {

// Balance constants, read-only, loaded once from the resource "config".
class Config {
 public:
  int totalLevelNum = 160;
  int emptyForNavigation = 100;
  int FreeDiamondTime = 120;
  int FreeDiamond = 100;
  int CollectStamiaTime = 1800;
  int PigBankTime = 172800;
  int pigBankMinNum = 18;
  int pigBankMaxNum = 31;
  int OriginalCoinNum = 10000;
  int OriginalStaminaNum = 5;
  int OriginalDiamondNum = 500;
  int freeDiamondNum = 10;
  float CustomerPatience = 50.0f;
  float CustomerComeInTime = 4.0f;
  int watchVideoAddTimeValue = 10;
  int AddTimePropValue = 30;
  int PropPrice = 100;
  int moreDiamondNum = 10;

  // The shared asset. A missing or unreadable resource is logged and answered with a fresh object's
  // values, so the boot can go on.
  static const Config* Ins();
  // Applies the members of a JSON object text; false (fields unchanged) when it is not one.
  bool Apply(const char* jsonText);
};

}  // namespace game
