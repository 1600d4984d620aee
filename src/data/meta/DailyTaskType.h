#pragma once
#include <string>

namespace game {

// The seven kinds of daily task. The value names are also the member names of the stored task JSON,
// so they must never be renamed.
enum class DailyTaskType : int {
  PassImmediately = 1,
  SpendLittleMoney = 2,
  PraiseConstantly = 3,
  FullPocket = 4,
  AsDivineHelp = 5,
  HeartyDishes = 6,
  GainALot = 7,
};

inline constexpr int kDailyTaskTypeCount = 7;

// The value name ("FullPocket"); a value outside the enumeration reads as its number ("9").
std::string DailyTaskTypeName(DailyTaskType type);

}  // namespace game
