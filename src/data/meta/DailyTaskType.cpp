/*
 * Maps each daily task type to the text used as its key in the stored JSON and in ModDailyTask's
 * table.
 */
#include "data/meta/DailyTaskType.h"

namespace game {

std::string DailyTaskTypeName(DailyTaskType type) {
  switch (type) {
    case DailyTaskType::PassImmediately:
      return "PassImmediately";
    case DailyTaskType::SpendLittleMoney:
      return "SpendLittleMoney";
    case DailyTaskType::PraiseConstantly:
      return "PraiseConstantly";
    case DailyTaskType::FullPocket:
      return "FullPocket";
    case DailyTaskType::AsDivineHelp:
      return "AsDivineHelp";
    case DailyTaskType::HeartyDishes:
      return "HeartyDishes";
    case DailyTaskType::GainALot:
      return "GainALot";
  }
  // Reached only by values outside the enumeration, because each named case returns.
  return std::to_string(static_cast<int>(type));
}

}  // namespace game
