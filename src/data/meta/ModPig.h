#pragma once
// The piggy bank's rules: whether its diamonds can be taken out and how long the current period has
// left. The diamonds themselves are the player state's piggy-bank value.
#include <cstdint>

#include "core/singleton/Singleton.h"
#include "data/meta/IMod.h"
#include "engine/Reflection.h"

namespace game {

class ModPig : public Singleton<ModPig>, public IMod {
 public:
  ENG_OBJECT(ModPig, Singleton<ModPig>)

  static constexpr const char* kPigRefreshTimeKey = "PigRefreshTime";
  static constexpr int kMinTakeOut = 150;

  static ModPig* Ins() { return Singleton<ModPig>::Ins(); }

  // Starts a new period when the stored one began before yesterday.
  void Load() override;
  void Save() override {}

  // 0 without a player state.
  int PigBankNum() const;
  bool CanGet() const { return PigBankNum() >= kMinTakeOut; }
  // The period started before yesterday's local midnight.
  bool CheckRefresh() const;
  // A new period from today's local midnight.
  void Refresh();
  // Seconds left of the period (the tuning asset's PigBankTime from its start); negative once over.
  std::int64_t RemindTime() const;

  std::int64_t lastRefreshTime() const { return _lastRefreshTime; }

 private:
  std::int64_t _lastRefreshTime = 0;
};

}  // namespace game
