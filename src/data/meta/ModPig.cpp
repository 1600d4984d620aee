#include "data/meta/ModPig.h"

#include "core/security/PrefsStoreAES.h"
#include "core/util/Config.h"
#include "core/util/TimeUtil.h"
#include "data/player/GlobalData.h"

namespace game {

ENG_REGISTER(ModPig, "ModPig") {}

using KelmPlugin::Security::PrefsStoreAES;

void ModPig::Load() {
  _lastRefreshTime = PrefsStoreAES::GetLong(kPigRefreshTimeKey, 0);
  if (CheckRefresh()) Refresh();
}

int ModPig::PigBankNum() const {
  const GlobalData* gd = GlobalData::Ins();
  return gd ? gd->PiggBankNum() : 0;
}

bool ModPig::CheckRefresh() const {
  // One second before today's midnight lies in yesterday; its midnight is 86400 s back except on the
  // days the clocks change.
  const std::int64_t yesterday = TimeUtil::LocalMidnight(TimeUtil::TodayStamp() - 1);
  return _lastRefreshTime < yesterday;
}

void ModPig::Refresh() {
  const std::int64_t today = TimeUtil::TodayStamp();
  PrefsStoreAES::SetLong(kPigRefreshTimeKey, today);
  _lastRefreshTime = today;
}

std::int64_t ModPig::RemindTime() const {
  const Config* config = Config::Ins();
  const std::int64_t period = config ? config->PigBankTime : Config{}.PigBankTime;
  return _lastRefreshTime + period - TimeUtil::Timestamp();
}

}  // namespace game
