#pragma once
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/base/OrderedMap.h"
#include "core/json/Json.h"
#include "core/singleton/Singleton.h"
#include "data/AchievementData.h"
#include "data/ConstantLevel.h"
#include "data/DailyTaskData.h"
#include "data/LevelOutSide.h"
#include "data/RandomLevel.h"

namespace game {

// The design sheets of the game and every lookup over them. The five text assets are parsed when the
// component is created; OnInit turns them into insertion-ordered tables.
class DataController : public Singleton<DataController> {
 public:
  ENG_OBJECT(DataController, eng::Behaviour)

  template <class V>
  using Table = OrderedMap<int, V>;
  using IntRows = Table<std::vector<int>>;
  using TextRows = Table<std::vector<std::string>>;

  // Resource paths of the five sheet assets.
  static constexpr const char* kLevelUnlockConfig = "Data/levelUnlockConfig";
  static constexpr const char* kLevelOrderConfig = "Data/levelOrderConfig";
  static constexpr const char* kItemLvPriceValueImgConfig = "Data/ItemLvPriceValueImgConfig";
  static constexpr const char* kDailySignRewardConfig = "Data/DailySignRewardConfig";
  static constexpr const char* kAchievementConfig = "Data/AchievementConfig";

  // Parsed assets (none tokens when an asset is missing or is not JSON).
  KelmPlugin::Data::Json::JRef<KelmPlugin::Data::Json::JToken> levelUnlockConfig, levelOrderConfig,
      ItemLvPriceValueImgConfig, DailySignRewardConfig, AchievementConfig;

  Table<std::array<int, 3>> comboRewardDict;
  Table<LevelOutSide> LevelOutSidesMap;
  Table<RandomLevel> randomLevelMap;
  Table<ConstantLevel> constantLevelMap;
  Table<int> levelLoadTypeMap;
  Table<int> DailyRewardDict;
  Table<AchievementData> AchievementDict;
  Table<DailyTaskData> DailyTaskDict;

  IntRows ItemUpgradePriceOne, ItemUpgradePriceTwo, ItemUpgradePriceThree, ItemUpgradePriceFour;
  IntRows LevelUnlockedMapOne, LevelUnlockedMapTwo, LevelUnlockedMapThree, LevelUnlockedMapFour;
  TextRows ItemLvImgShowOne, ItemLvImgShowTwo, ItemLvImgShowThree, ItemLvImgShowFour;
  IntRows ItemLvToSellPriceOne, ItemLvToSellPriceTwo, ItemLvToSellPriceThree, ItemLvToSellPriceFour;
  // Restaurant 1..4 -> its table (pointers into the members above).
  Table<IntRows*> ItemUpgradePriceDict;
  Table<IntRows*> ItemUnlockSeqDict;
  Table<TextRows*> ItemImgShowDict;
  Table<IntRows*> ItemLvSellPriceDict;

  // Declared for tooling; no reader fills them.
  Table<std::vector<int>> ItemLevelToCDTime;
  Table<std::vector<int>> RestaurantIDToItemIndex;
  std::vector<int> originalUnlockArr;

  // Run as the last step of OnInit (the module controller's LoadAllMod at boot).
  inline static std::function<void()> LoadAllModHook;
  // The key-value save-data store's "original" entry; the defaults keep it in the plain preferences.
  inline static std::function<void(const std::vector<int>&)> SaveOriginal;
  inline static std::function<std::optional<std::vector<int>>()> LoadOriginal;

  static DataController* Ins() { return Singleton<DataController>::Ins(); }

  // Parses the five assets from the resource folder.
  void LoadAssets();
  // Reads every sheet; true when all of them were read.
  bool OnInit();

  std::array<int, 3>& GetComboRewardArr(int hallIndex);
  LevelOutSide& GetCutLevelOutSideInfo();
  LevelOutSide& GetCutLevelOutSide(int levelIndex);
  std::array<int, 2> GetCutLvMainGoalNum(int levelIndex) const;
  std::array<int, 2> GetCutMainAndSecondIndex(int levelIndex) const;
  int GetLvDiamindNum(int levelIndex) const;
  std::vector<int>& GetHallItemUnlockSeqArr(int cutHallIndex, int cutLevelIndex);
  std::vector<int>& GetCutUnlockObjSeq(int cutHallIndex, int cutLevelIndex);
  std::vector<int>& GetHallUnlockSeq(int hallIndex);
  int GetCutHallItemLvArrLength(int hallIndex);
  int GetNextLvPrice(int hallIndex, int level, int itemId);
  std::vector<int>& GetCutItemLvSellPrice(int hallIndex, int cutLevel);
  std::string CutLevelSpriteName(int hallIndex, int level, int spriteId);
  int GetDailyReward(int day) const;
  AchievementData& GetAchievementData(int type);
  DailyTaskData& GetDailyTaskData(int key);

  // The level the current scene plays; set by the player state (GlobalData) when it exists.
  inline static std::function<int()> CurrentLevelSource;

 protected:
  void OnCreated() override;

 private:
  void ReadComboReward();
  void ReadLevelOutSideData();
  void ReadLevelOrder();
  void ReadDailyReward();
  void ReadAchievement();
  void ReadDailyTask();
  void ReadItemPrice(const char* tableName, IntRows& fillDict);
  void ReadLevelUnlockData(const char* tableName, IntRows& fillDict);
  void ReadLevelPictureShow(const char* tableName, TextRows& fillDict);
  void ReadItemLevelValue(const char* tableName, IntRows& fillDict);

  std::vector<int> original_;  // what GetCutUnlockObjSeq hands out when it falls back to "original"
  std::vector<int> emptyRow_;  // the empty answer for an unknown restaurant
};

}  // namespace game
