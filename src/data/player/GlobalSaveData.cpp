/*
 * Builds the component's stored values, giving each a store key and a default. Init has to run
 * before the accessors are used, because until then they have no value object to read or write.
 */
#include "data/player/GlobalSaveData.h"

#include "core/util/Config.h"

namespace game {

ENG_REGISTER(GlobalSaveData, "GlobalSaveData") {}

void GlobalSaveData::Init() {
  guidanceBlackFood_ = std::make_unique<ESBool>("isDoBlackFoodGuidance", false, true);
  guidanceFinishFood_ = std::make_unique<ESBool>("isDoFinishedFoodGuidance", false, true);
  sideGoalBlackFood_ = std::make_unique<ESBool>("sideGoal_blackFood", false, true);
  sideGoalPatience_ = std::make_unique<ESBool>("sideGoal_patience", false, true);
  sideGoalRubbish_ = std::make_unique<ESBool>("sideGoal_rubbish", false, true);
  finishGoodMood_ = std::make_unique<ESBool>("isFinishGoodMood", false, true);
  finishTimeMode_ = std::make_unique<ESBool>("isFinishTimeMode", false, true);
  finishComboTu_ = std::make_unique<ESBool>("isFinishComboTu", false, true);
  freeDiamondDisableTime_ = std::make_unique<ESLong>("freeBtnDisableTime", 0, true);
  pigBankDisableTime_ = std::make_unique<ESLong>("pigBankDisableTime", 0, true);
  const Config* config = Config::Ins();
  // Without a Config instance the default comes from a temporary Config, so a null pointer is
  // never read and PigBankTime has its default-constructed value.
  pigBankRemainingTime_ = std::make_unique<ESLong>("pigBankRemainingTime",
                                                   config ? config->PigBankTime : Config{}.PigBankTime, true);
  staminaDisableTime_ = std::make_unique<ESLong>("staminaDisableTime", 0, true);
  // The default is -1, which differs from the 0 that the getter returns before Init.
  cutUpgradeItemIndex_ = std::make_unique<ESInt>("cutUpgradeItem", -1, true);
  cutWinLevelIndex_ = std::make_unique<ESInt>("cutWinLevelIndex", -1, true);
  levelWinNum_ = std::make_unique<ESInt>("levelWinNum", 0, true);
}

}  // namespace game
