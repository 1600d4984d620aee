#pragma once
// The seven-day sign-in. At program start it works out which day of the week can be claimed from the
// calendar days since the last claim, marks the days missed since, and opens the sign-in dialog one
// second later when a day is claimable. The dialog pays the reward and records the claim here.
#include <cstdint>
#include <map>

#include "core/singleton/Singleton.h"
#include "data/meta/IMod.h"
#include "data/meta/SignState.h"
#include "engine/Reflection.h"

namespace game {

class ModSign : public Singleton<ModSign>, public IMod {
 public:
  ENG_OBJECT(ModSign, Singleton<ModSign>)

  static constexpr int kDays = 7;
  static constexpr const char* kLastSignTimeKey = "LastSignTime";
  static constexpr const char* kTodaySignNumKey = "TodaySignNum";
  static constexpr const char* kSevenDaysSignKey = "SevenDaysSign";
  static constexpr const char* kRefreshTimeKey = "RefreshTime";
  static constexpr const char* kIsDoubleSignKey = "IsDoubleSign";

  static ModSign* Ins() { return Singleton<ModSign>::Ins(); }

  // The day index made claimable at the last day start.
  int TodayNum = 0;

  // Reads the week and runs the day start; stores only "RefreshTime" and "IsDoubleSign" itself.
  void Load() override;
  // Stores "TodaySignNum" and the seven day states.
  void Save() override;

  bool CanSign() const;
  bool IsFullSign() const;
  // Opens the sign-in dialog when a day is claimable and the first-run tutorial is over.
  void ShowDialog();

  // Records a claim made at `value` (unix seconds). Only the first claim of a calendar day counts: it
  // is stored and marks day TodayNum claimed; later ones that day change nothing.
  void SetLastSignTime(std::int64_t value);
  std::int64_t LastSignTime() const { return _lastSignTime; }

  // The day's multiplier of the video claim: 2 on a fresh day, 1 after a plain claim, 0 once used.
  int RewardMagnification() const;
  // Local midnight of the day on which the week was last advanced.
  std::int64_t RefreshTime() const;

  const std::map<int, SignState>& signInfos() const { return _signInfos; }
  SignState StateOf(int day) const;
  // Calendar days from the day of the last claim to today, as of the last Load.
  std::int64_t lastDay() const { return _lastDay; }

 private:
  void StartDay(std::int64_t today);
  void RestartWeek();

  std::map<int, SignState> _signInfos;
  std::int64_t _lastSignTime = 0;
  std::int64_t _lastDay = 0;
};

}  // namespace game
