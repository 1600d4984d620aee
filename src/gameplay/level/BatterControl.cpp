#include "gameplay/level/BatterControl.h"

#include <string>

#include "data/DataController.h"
#include "data/meta/AchievementType.h"
#include "data/meta/ModAchievement.h"
#include "data/player/GlobalData.h"
#include "data/player/GlobalSaveData.h"
#include "engine/Element.h"
#include "engine/Log.h"
#include "engine/ReflectionJson.h"
#include "engine/Transform.h"
#include "engine/tween/Tweens.h"
#include "gameplay/level/GameOverCtrl.h"

namespace game {

ENG_REGISTER(BatterControl, "BatterControl") {
  t.Field("batterCircle", &BatterControl::batterCircle)
      .Field("batterHorizontal", &BatterControl::batterHorizontal)
      .Field("buffTime", &BatterControl::buffTime)
      .Method("FillBatterCircle", &BatterControl::FillBatterCircle);
}

namespace {

constexpr const char* kTag = "BatterControl";

GlobalSaveData* SaveFlags() {
  GlobalData* gd = GlobalData::Ins();
  return gd ? gd->saveData : nullptr;
}

}  // namespace

void BatterControl::OnFirstRun() {
  if (!rewardsRead_) ReadRewards();
}

void BatterControl::ReadRewards() {
  rewardsRead_ = true;
  if (DataController* dc = DataController::Ins())
    comboRewardArr = dc->GetComboRewardArr(GlobalData::CurrentHall);
  else
    eng::Log::Error(kTag, "no configuration tables: combos pay nothing");
}

eng::Tween BatterControl::FillTo(const eng::Ref<eng::ui::Image>& img, float to, float duration) {
  // Owned by the meter, not the image: the combo keeps its timing even when a picture is missing.
  return eng::Tweens::Float(
      this, [img] { return img ? img->fillAmount : 0.f; },
      [img](float v) {
        if (eng::ui::Image* i = img.get()) i->fillAmount = v;
      },
      to, duration);
}

void BatterControl::FillBatterCircle() {
  // A hit in the frame the meter arrives must not pay from an empty table.
  if (!rewardsRead_) ReadRewards();

  isGTCdTime = true;
  _tweener.Kill();
  _tweener = FillTo(batterCircle, 1.f, kRefillTime);
  eng::Ref<BatterControl> self(this);
  _tweener.OnComplete([self] {
    if (self) self->Drain();
  });

  CutHitCount += 1;
  CalcComboReward(CutHitCount);

  if (CutHitCount > kMaxHits) {
    if (eng::ui::Image* bar = batterHorizontal.get()) bar->fillAmount = 0;
    CutHitCount = 1;
  }

  _tweener_2.Kill();
  _tweener_2 = FillTo(batterHorizontal, static_cast<float>(CutHitCount) / kMaxHits, kBarTime);

  GlobalSaveData* flags = SaveFlags();
  if (flags && !flags->IsFinishComboTu() && GlobalData::CurrentLevel == kComboTipLevel) ShowComboTip();
}

void BatterControl::Drain() {
  _tweener_1.Kill();
  _tweener_1 = FillTo(batterCircle, 0.f, buffTime);
  _tweener_1.From(1.f).SetEase(eng::Ease::Linear);
  eng::Ref<BatterControl> self(this);
  _tweener_1.OnComplete([self] {
    if (self) self->Lapse();
  });
}

void BatterControl::Lapse() {
  // A hit came while the window was still open and its refill is running: the combo goes on, and
  // the refill's end starts the next drain.
  if (_tweener.IsActive()) return;
  CutHitCount = 0;
  isGTCdTime = false;
  _tweener_2.Kill();
  if (eng::ui::Image* bar = batterHorizontal.get()) bar->fillAmount = 0;
}

void BatterControl::CalcComboReward(int comboNum) {
  if (comboNum < 3 || comboNum > kMaxHits) return;
  static constexpr AchievementType kCounted[] = {
      AchievementType::GetThreeCombos, AchievementType::GainfourCombos, AchievementType::GetFiveCombos};
  const int amount = comboRewardArr[static_cast<size_t>(comboNum - 3)];
  GameOverCtrl::ComboReward += amount;
  if (links.SetMainGoalCoinType)
    links.SetMainGoalCoinType(amount);
  else
    eng::Log::Warning(kTag, "no HUD joined: combo reward of " + std::to_string(amount) + " not counted");
  if (ModAchievement* a = ModAchievement::Ins()) a->AddProgress(kCounted[comboNum - 3], 1);
}

void BatterControl::ShowComboTip() {
  // The tip holds the game until it is closed; a second hit before that must not stack another one.
  if (comboTipAsked_ || !links.DoGoodModeTu) return;
  comboTipAsked_ = true;
  eng::Transform& at = batterHorizontal ? batterHorizontal->transform() : transform();
  links.DoGoodModeTu(kComboTip, at.position(), [] {
    if (GlobalSaveData* f = SaveFlags()) f->SetIsFinishComboTu(true);
  });
}

}  // namespace game
