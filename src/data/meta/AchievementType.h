#pragma once
// The lifetime achievements. The value names are the member names of the stored progress, so renaming
// one loses that achievement's saved state.
#include <iterator>
#include <string>

namespace game {

enum class AchievementType : int {
  GetThreeCombos = 1,
  GainfourCombos = 2,
  GetFiveCombos = 3,
  ServingGuests = 4,
  PlayDays = 5,
  Likes = 6,
  GiveDishes = 7,
  UseSuperKitchenware = 8,
  UseDoubleIncome = 9,
  UseInstantCooking = 10,
  UseMoreGuests = 11,
  UseMoreTime = 12,
  UseExtraOpportunities = 13,
  UseMagicCandy = 14,
  UseMagicCake = 15,
};

// The value's name; a value without a name reads as its decimal number ("16"), so a sheet row of a
// newer type still gets a key of its own.
inline std::string AchievementTypeName(AchievementType type) {
  static constexpr const char* kNames[] = {
      "GetThreeCombos", "GainfourCombos", "GetFiveCombos",         "ServingGuests",   "PlayDays",
      "Likes",          "GiveDishes",     "UseSuperKitchenware",   "UseDoubleIncome", "UseInstantCooking",
      "UseMoreGuests",  "UseMoreTime",    "UseExtraOpportunities", "UseMagicCandy",   "UseMagicCake",
  };
  const int v = static_cast<int>(type);
  if (v >= 1 && v <= static_cast<int>(std::size(kNames))) return kNames[v - 1];
  return std::to_string(v);
}

}  // namespace game
