/*
 * Keeps the sign-in week and moves it forward once per calendar day. Load reads the stored week,
 * compares the last claim with today's midnight and, on a new day, has StartDay pick the claimable
 * day or restart the week. SetLastSignTime later turns that day into a claimed one. TodayNum links
 * the two: StartDay sets it and the claim marks the day it names. Time stamps and the day's
 * multiplier are written at once, while the day states and TodayNum reach the store through Save.
 */
#include "data/meta/ModSign.h"

#include <string>

#include "core/json/Json.h"
#include "core/security/PrefsStoreAES.h"
#include "core/timer/Timer.h"
#include "core/util/TimeUtil.h"
#include "core/util/Utils.h"
#include "data/player/GlobalData.h"
#include "engine/Log.h"
#include "screens/lobby/DailyBonusDialog.h"

namespace game {

ENG_REGISTER(ModSign, "ModSign") {
  t.Method("ShowDialog", &ModSign::ShowDialog);
}

namespace {

namespace J = KelmPlugin::Data::Json;
using KelmPlugin::Security::PrefsStoreAES;

constexpr const char* kTag = "ModSign";
constexpr std::int64_t kDaySeconds = 86400;

// Whole calendar days between two local midnights. Days around a clock change last 23 or 25 hours,
// so the difference is rounded rather than cut.
std::int64_t DaysBetween(std::int64_t fromMidnight, std::int64_t toMidnight) {
  // Half a day is added before dividing: a 23-hour day gives (82800 + 43200) / 86400 = 1, and a
  // 25-hour day gives (90000 + 43200) / 86400 = 1. The negative branch mirrors this, because
  // integer division cuts toward zero.
  const std::int64_t diff = toMidnight - fromMidnight;
  const std::int64_t half = kDaySeconds / 2;
  return diff >= 0 ? (diff + half) / kDaySeconds : -((half - diff) / kDaySeconds);
}

// A missing week, or a number outside the four states, reads as a day still ahead, so a damaged
// save cannot put an invalid value into the enum.
SignState ReadState(const J::JRef<J::JObject>& week, int day) {
  if (!week) return SignState::hasnot;
  const int v = (*week)[std::to_string(day)]->OptInt(static_cast<int>(SignState::hasnot));
  if (v < static_cast<int>(SignState::hasnot) || v > static_cast<int>(SignState::haspass)) {
    eng::Log::Error(kTag, "day " + std::to_string(day) + " holds unknown sign state " + std::to_string(v));
    return SignState::hasnot;
  }
  return static_cast<SignState>(v);
}

}  // namespace

void ModSign::Load() {
  _lastSignTime = PrefsStoreAES::GetLong(kLastSignTimeKey, 0);
  TodayNum = PrefsStoreAES::GetInt(kTodaySignNumKey, 0);
  const std::int64_t today = TimeUtil::TodayStamp();

  const Utils::Token stored = Utils::GetJson(kSevenDaysSignKey);
  J::JRef<J::JObject> week = stored ? stored->GetObject() : nullptr;
  if (!week)
    eng::Log::Error(kTag, std::string(kSevenDaysSignKey) + " is not an object; the week reads as new");
  _signInfos.clear();
  for (int day = 0; day < kDays; ++day) _signInfos[day] = ReadState(week, day);

  // A claim at or after today's midnight is today's claim, as the claim setter counts it.
  if (_lastSignTime >= today) {
    // Today is already claimed, so no day start runs and no dialog is scheduled.
    _lastDay = 0;
    return;
  }
  // With no claim stored, the time is 0 and the distance runs to thousands of days, which makes
  // StartDay restart the week.
  _lastDay = DaysBetween(TimeUtil::LocalMidnight(_lastSignTime), today);

  // The day start runs once per calendar day. A later start on the same day only shows the dialog
  // again, and only while the day is still unclaimed.
  if (PrefsStoreAES::GetLong(kRefreshTimeKey, 0) != today) {
    StartDay(today);
  } else if (!CanSign()) {
    return;
  }
  PaskTool::Timer::WaitToDo(eng::Ref<eng::Behaviour>(this), 1.f, eng::Callback<>(this, &ModSign::ShowDialog));
}

void ModSign::StartDay(std::int64_t today) {
  // The new midnight is stored first, so another Load on this day skips the day start and leaves
  // the multiplier as it is.
  PrefsStoreAES::SetLong(kRefreshTimeKey, today);
  PrefsStoreAES::SetInt(kIsDoubleSignKey, 2);
  for (int day = kDays - 1; day >= 0; --day)
    if (_signInfos[day] == SignState::hasselect) _signInfos[day] = SignState::haspass;

  if (_lastDay + TodayNum > kDays - 1) {
    RestartWeek();
    return;
  }
  // Searches from the end for the latest claimed day and counts on from it: day 2 claimed two days
  // ago makes day 4 claimable.
  for (int n = kDays - 1; n >= 0; --n) {
    if (_signInfos[n] != SignState::hasget) continue;
    const std::int64_t next = n + _lastDay;
    // A claimed day past the stored day index means the two were saved apart; start over rather than
    // mark a day outside the week.
    if (next > kDays - 1) {
      RestartWeek();
      return;
    }
    _signInfos[static_cast<int>(next)] = SignState::hasselect;
    TodayNum = static_cast<int>(next);
    return;
  }
}

void ModSign::RestartWeek() {
  for (int day = 0; day < kDays; ++day) _signInfos[day] = SignState::hasnot;
  _signInfos[0] = SignState::hasselect;
  TodayNum = 0;
}

void ModSign::Save() {
  PrefsStoreAES::SetInt(kTodaySignNumKey, TodayNum);
  J::JRef<J::JObject> week = J::JObject::New();
  for (const auto& [day, state] : _signInfos) week->Set(std::to_string(day), static_cast<int>(state));
  Utils::SaveJson(kSevenDaysSignKey, week);
}

bool ModSign::CanSign() const {
  for (const auto& [day, state] : _signInfos)
    if (state == SignState::hasselect) return true;
  return false;
}

bool ModSign::IsFullSign() const {
  for (int day = 0; day < kDays; ++day)
    if (StateOf(day) != SignState::hasget) return false;
  return true;
}

// A day absent from the map reads as still ahead, so before the first Load the week is not full.
SignState ModSign::StateOf(int day) const {
  const auto it = _signInfos.find(day);
  return it == _signInfos.end() ? SignState::hasnot : it->second;
}

void ModSign::ShowDialog() {
  const GlobalData* gd = GlobalData::Ins();
  if (CanSign() && gd && gd->IsFinishGuidance()) DailyBonusDialog::Show();
}

// The guard uses the previous claim's time, so it must run before that time is overwritten.
void ModSign::SetLastSignTime(std::int64_t value) {
  if (_lastSignTime >= TimeUtil::TodayStamp()) return;
  _lastSignTime = value;
  PrefsStoreAES::SetLong(kLastSignTimeKey, value);
  // TodayNum is public and also read from the store, so it is checked before it is used as a day.
  if (TodayNum < 0 || TodayNum >= kDays) {
    eng::Log::Error(kTag, "day index " + std::to_string(TodayNum) + " is outside the week; no day marked");
    return;
  }
  _signInfos[TodayNum] = SignState::hasget;
}

int ModSign::RewardMagnification() const {
  return PrefsStoreAES::GetInt(kIsDoubleSignKey, 0);
}

std::int64_t ModSign::RefreshTime() const {
  return PrefsStoreAES::GetLong(kRefreshTimeKey, 0);
}

}  // namespace game
