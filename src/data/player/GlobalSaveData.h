/*
 * Puts a get and set pair in front of each persisted value. Init creates the value objects, and
 * each accessor goes through its own pointer to one of them, so callers never hold the stored
 * objects themselves.
 */
#pragma once
// One-off guidance and side-goal flags, timer stamps (unix seconds) and small indices, each saved on
// assignment in the encrypted preferences store.
#include <cstdint>
#include <memory>

#include "core/values/ESBool.h"
#include "core/values/ESInt.h"
#include "core/values/ESLong.h"
#include "engine/Component.h"
#include "engine/Reflection.h"

namespace game {

class GlobalSaveData : public eng::Behaviour {
 public:
  ENG_OBJECT(GlobalSaveData, eng::Behaviour)

  // Creates the values; the tuning asset must be loadable (the piggy-bank default reads it).
  void Init();
  // Tests only the first pointer that Init assigns, so it already reads true while Init is still
  // creating the rest.
  bool initialised() const { return guidanceBlackFood_ != nullptr; }

// Generates Name() and SetName(v) over one pointer. While the pointer is null a read gives Type{}
// and a write is dropped without notice: CutWinLevelIndex() returns 0 before Init, although its
// default in Init is -1.
#define FK_SAVED_PROPERTY(Type, Name, member) \
  Type Name() const {                         \
    return member ? member->Value() : Type{}; \
  }                                           \
  void Set##Name(Type v) {                    \
    if (member) member->SetValue(v);          \
  }
  FK_SAVED_PROPERTY(bool, Guidance_BlackFood, guidanceBlackFood_)
  FK_SAVED_PROPERTY(bool, Guidance_FinishFood, guidanceFinishFood_)
  FK_SAVED_PROPERTY(bool, Guidance_SideGoal_BlackFood, sideGoalBlackFood_)
  FK_SAVED_PROPERTY(bool, Guidance_SideGoal_Patience, sideGoalPatience_)
  FK_SAVED_PROPERTY(bool, Guidance_SideGoal_Rubbish, sideGoalRubbish_)
  FK_SAVED_PROPERTY(bool, IsFinishGoodMood, finishGoodMood_)
  FK_SAVED_PROPERTY(bool, IsFinishTimeMode, finishTimeMode_)
  FK_SAVED_PROPERTY(bool, IsFinishComboTu, finishComboTu_)
  FK_SAVED_PROPERTY(std::int64_t, FreeDiamondDisableTime, freeDiamondDisableTime_)
  FK_SAVED_PROPERTY(std::int64_t, PigBankDisableTime, pigBankDisableTime_)
  FK_SAVED_PROPERTY(std::int64_t, PigBankRemainingTime, pigBankRemainingTime_)
  FK_SAVED_PROPERTY(std::int64_t, StaminaDisableTime, staminaDisableTime_)
  FK_SAVED_PROPERTY(int, CutUpgradeItemIndex, cutUpgradeItemIndex_)
  FK_SAVED_PROPERTY(int, CutWinLevelIndex, cutWinLevelIndex_)
  FK_SAVED_PROPERTY(int, LevelWinNum, levelWinNum_)
#undef FK_SAVED_PROPERTY

 private:
  // Null until Init. Running Init again replaces each object and frees the old one, so a raw
  // pointer to one must not be kept across that call.
  std::unique_ptr<ESBool> guidanceBlackFood_, guidanceFinishFood_, sideGoalBlackFood_, sideGoalPatience_,
      sideGoalRubbish_, finishGoodMood_, finishTimeMode_, finishComboTu_;
  std::unique_ptr<ESLong> freeDiamondDisableTime_, pigBankDisableTime_, pigBankRemainingTime_,
      staminaDisableTime_;
  std::unique_ptr<ESInt> cutUpgradeItemIndex_, cutWinLevelIndex_, levelWinNum_;
};

}  // namespace game
