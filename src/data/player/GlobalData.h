#pragma once
// The player state of the boot scene: currencies, stamina, props and counters (saved on assignment in
// the encrypted preferences store), level progress and item levels (in the key-value save file), the
// run-time flags of the current level and the food-state sell values.
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/values/ESBool.h"
#include "core/values/ESInt.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Reflection.h"

namespace eng {
class SaveData;
class Template;
}  // namespace eng

namespace KelmUI {
template <class T>
class UIMod;
class UIBehaviour;
}  // namespace KelmUI

namespace game {

class DataController;
class GlobalSaveData;

class GlobalData : public eng::Behaviour {
 public:
  ENG_OBJECT(GlobalData, eng::Behaviour)

  using Dict = std::map<int, int>;
  using HallItems = std::map<int, std::vector<int>>;

  static constexpr int kMaxStamina = 5;
  static constexpr int kMaxPiggyBank = 200;

  static GlobalData* Ins() { return ins_.get(); }

  // Run-time state shared by the whole program.
  inline static int CurrentLevel = 0;
  inline static int CurrentHall = 1;
  inline static bool IsOpenNoFireBlack = false, IsOpenDoubleCoin = false, IsOpenQuickCook = false;
  inline static bool IsRunningGuidance = false, IsRunSpeGuidance = false, IsNeedClearBlackFood = false,
                     isNeedShwoUpgradeBoard = false;

  // Joined by the diamond counter when it arrives; an empty hook does nothing.
  inline static std::function<void(int oldV, int newV)> DiamondCounterHook;  // the shown diamond counter

  // Scene references; OnInit falls back to the published components.
  DataController* dataCtrl = nullptr;
  GlobalSaveData* saveData = nullptr;
  // The key-value save file; OnInit falls back to eng::SaveData::Main().
  eng::SaveData* saveFile = nullptr;

  bool isOpenPatience = true;
  bool isChooseInPause = false;
  bool isOpenGMTool = false;
  const std::array<int, 5> hallUnlockNum = {0, 0, 30, 60, 120};  // by restaurant 1..4
  const std::map<int, int> ResEndLvIndex = {{1, 12001}, {2, 22001}, {3, 34001}, {4, 44001}};
  // Restaurant -> (dish index -> dish template), from the UI asset holder at start-up.
  std::map<int, std::map<int, eng::Template*>> AllResFood;
  // One star text per running level number (scene data) and the highest level reached in it.
  std::vector<std::string> LevelStars;
  int CurrentMaxLevel = 0;

  eng::Callback<> OnStaminaValueChanged;
  eng::Callback<int, int> OnDiamondValueChanged;

  void OnInit();

  int GuidanecPro() const;
  void SetGuidanecPro(int v);
  int CoinsNum() const;
  void SetCoinsNum(int v);  // never below 0
  int StaminaNum() const;
  void SetStaminaNum(int v);
  int DiamondNum() const;
  void SetDiamondNum(int v);
  int FinishGameNum() const;
  void SetFinishGameNum(int v);
  int LoseGameNum() const;
  void SetLoseGameNum(int v);
  int PiggBankNum() const;
  void SetPiggBankNum(int v);  // 0..200
  bool IsPigCycleOver() const;
  void SetIsPigCycleOver(bool v);
  bool IsShowDailyVideo() const;
  void SetIsShowDailyVideo(bool v);
  int MaxUnlockLevelIndex() const;
  void SetMaxUnlockLevelIndex(int v);
  bool IsFinishGuidance() const;
  void SetIsFinishGuidance(bool v);

  // The eight props: a stored count below 1 reads 0, and a count is never stored below 0.
  enum Prop {
    SuperCooker,
    IncomeDouble,
    QuickCook,
    MagicCandy,
    MagicDessert,
    ExtraThreeCustomer,
    ExtraTime,
    ExtraChoice,
    kPropCount
  };
  int PropNum(Prop p) const;
  void SetPropNum(Prop p, int v);
  int SuperCookerNum() const { return PropNum(SuperCooker); }
  int IncomeDoubleNum() const { return PropNum(IncomeDouble); }
  int QuickCookNum() const { return PropNum(QuickCook); }
  int MagicCandyNum() const { return PropNum(MagicCandy); }
  int MagicDessertNum() const { return PropNum(MagicDessert); }
  int ExtraThreeCustomerNum() const { return PropNum(ExtraThreeCustomer); }
  int ExtraTimeNum() const { return PropNum(ExtraTime); }
  int ExtraChoiceNum() const { return PropNum(ExtraChoice); }

  void DisableAllProps();

  // ---- boosters ----
  // The three boosters in the order a level charges them; each one's stock is the prop of the same
  // number (SuperCooker, IncomeDouble, QuickCook).
  enum Booster { NoFireBlackBooster, DoubleCoinBooster, QuickCookBooster, kBoosterCount };
  // Which boosters are switched on, by Booster.
  using BoosterFlags = std::array<bool, kBoosterCount>;
  // The switch of a booster: IsOpenNoFireBlack, IsOpenDoubleCoin or IsOpenQuickCook.
  static bool& BoosterFlag(Booster b);
  static BoosterFlags BoostersOn();
  // The switches that were on when the pause dialog last opened. They were charged before, so the
  // pause's charge (HallSceneManager::CalcPropsNum) passes them to ChargeBoosters to leave them out.
  BoosterFlags BoostersOnAtPauseOpen{};
  // Charges every booster that is on and not in `alreadyCharged`: one off its stock, one step of its
  // achievement and of the daily task AsDivineHelp. A booster on with no stock left costs nothing and
  // is switched off. Returns how many were charged.
  int ChargeBoosters(const BoosterFlags& alreadyCharged = {});
  // The dish template `index` of the current restaurant; null (logged) when there is none.
  eng::Template* OrderSpawnObj(int index) const;
  // The dialog module in the level scene (build index 2), the lobby module elsewhere; null when the
  // scene has none.
  static KelmUI::UIMod<void>* GetCutUiMod();
  // The restaurant-2 board for 2, otherwise the restaurant-1 board; null when it is not shown.
  static KelmUI::UIBehaviour* CutHallIns(int CutHallIndex);
  bool CanSwitch(int cutHall, int fsmGroupId) const;

  // ---- level progress and item levels ----
  Dict LevelCellInfoDict();
  void SetLevelCellInfoDict(const Dict& d);
  HallItems HallItemLevelDict();
  void SetHallItemLevelDict(const HallItems& d);
  Dict LevelIndexDict();
  void SetLevelIndexDict(const Dict& d);

  int GetCutOwnStarNum() const;
  void SetLevelIndex(int key, int newValue);
  void FindNextLevel(int cutLevelKey, int secondIndex);
  void ControlLevelUnlock();
  int GetCutLevelKey() const;
  static int GetLevelIndexByLevelKey(int key) { return key * 100 + 1; }
  int GetNextLevelIndex() const;
  std::array<int, 2> GetCutMainAndSecondLevel() const;
  int GetlevelsIndex() const;
  std::vector<int> GetCutHallItemLevelArr() { return GetCutHallItemLevelArr(CurrentHall); }
  std::vector<int> GetCutHallItemLevelArr(int hallIndex);
  void ChangeCutHallItemLevel(int hallIndex, const std::vector<int>& changedLevelArr);
  std::vector<int> CheckUnlockArr(int hallIndex, int cutLevel);
  std::vector<int> GetCutHallItemLvAndUnlockArr(int hallIndex, int diffLevel);
  bool CutShopExistNoFullLevel(int hallIndex);
  void ChangeStarCount();

  // ---- food states ----
  int CalcStateSellValue(int foodId);
  std::array<int, 2> GetCutFoodStateIndex(int stageIndex) const;
  int GetCutItemCdTime(int levelIndex, int sellIndex);

 protected:
  void OnDestroyed() override;

 private:
  void DiamondNumChange(int oldV, int endV);
  void OnCoinNumChange(int oldV, int newV);
  void BuildAllFoodObjKeyMap();
  Dict DefaultLevelCells() const;
  HallItems DefaultHallItems() const;
  Dict DefaultLevelIndex() const;
  eng::SaveData* Store() const;

  inline static eng::Ref<GlobalData> ins_;
  std::unique_ptr<ESInt> guidancePro_, coins_, stamina_, diamond_, finishGame_, loseGame_, piggyBank_;
  std::unique_ptr<ESBool> pigCycleOver_, showDailyVideo_;
  std::unique_ptr<ESInt> maxUnlockLevel_;
  std::array<std::unique_ptr<ESInt>, kPropCount> props_;
  std::unique_ptr<ESBool> finishGuidance_;
  Dict levelCellInfoDict_;
};

}  // namespace game
