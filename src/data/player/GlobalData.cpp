/*
 * Holds the player's state and the rules for changing it. OnInit creates the single stored values,
 * and until then their getters read 0 or false and their setters do nothing. Level progress and
 * item levels are JSON dictionaries in the save file, read over a set of defaults and written back
 * whole. Coin and diamond changes reach analytics and the daily tasks through value callbacks.
 * Prices and times are found by going from the current restaurant to an item's level and then to
 * the matching sheet row.
 */
#include "data/player/GlobalData.h"

#include <algorithm>
#include <string>

#include "core/util/Config.h"
#include "core/util/TimeUtil.h"
#include "core/util/UIAssetLoad.h"
#include "data/DataController.h"
#include "data/meta/AchievementType.h"
#include "data/meta/ModAchievement.h"
#include "data/meta/ModDailyTask.h"
#include "data/player/Analytics.h"
#include "data/player/FoodStateTables.h"
#include "data/player/GlobalSaveData.h"
#include "engine/Element.h"
#include "engine/Log.h"
#include "engine/ReflectionJson.h"
#include "engine/SaveData.h"
#include "engine/World.h"
#include "services/client/Client.h"

namespace game {

ENG_REGISTER(GlobalData, "GlobalData") {
  t.Field("LevelStars", &GlobalData::LevelStars).Field("CurrentMaxLevel", &GlobalData::CurrentMaxLevel);
}

namespace {

constexpr const char* kTag = "GlobalData";
constexpr const char* kLevelCellInfo = "levelCellInfo";
constexpr const char* kHallItemLevel = "HallItemLevel";
constexpr const char* kLevelIndex = "levelIndex";
constexpr const char* kOriginal = "original";
// GetlevelsIndex holds the running sums of these sizes (20, 40, 80) as plain numbers, so a change
// here needs one there too.
constexpr std::array<int, 4> kCellsPerHall = {20, 20, 40, 40};

// Cell 120 is restaurant 1, cell 20, and so the last one; 220, 340 and 440 are the others. The
// restaurant is checked before it indexes the table.
bool IsLastCell(int cell) {
  const int hall = cell / 100;
  return hall >= 1 && hall <= 4 && cell % 100 == kCellsPerHall[hall - 1];
}

// Reads an int -> int dictionary, keeping the default of any entry that is missing or not an int.
GlobalData::Dict ReadDict(const nlohmann::json& obj, GlobalData::Dict dict, const char* key) {
  // Stored entries without a default are added as well, so the result can hold more keys than the
  // defaults.
  for (auto& [k, v] : obj.items()) {
    int index = 0;
    // stoi throws for a key that does not start with a number or does not fit an int; one bad key
    // then costs only its own entry.
    try {
      index = std::stoi(k);
    } catch (const std::exception&) {
      eng::Log::Error(kTag, std::string("ignoring foreign entry '") + k + "' of \"" + key + "\"");
      continue;
    }
    if (!v.is_number_integer()) {
      eng::Log::Error(kTag,
                      std::string("entry '") + k + "' of \"" + key + "\" is not a number; using its default");
      continue;
    }
    dict[index] = v.get<int>();
  }
  return dict;
}

// JSON object keys are strings, so the number is written as text and ReadDict turns it back.
nlohmann::json ToJson(const GlobalData::Dict& d) {
  nlohmann::json obj = nlohmann::json::object();
  for (const auto& [k, v] : d) obj[std::to_string(k)] = v;
  return obj;
}

}  // namespace

// A save file set on the object goes before the main one. The result can be null, so callers test
// it.
eng::SaveData* GlobalData::Store() const {
  return saveFile ? saveFile : eng::SaveData::Main();
}

// The order matters: the sheets and the save data are found first, then the values are created,
// then callbacks are attached to them, and the progress is read last.
void GlobalData::OnInit() {
  ins_ = eng::Ref<GlobalData>(this);
  if (!dataCtrl) dataCtrl = DataController::Ins();
  if (!saveData) saveData = element().GetComponent<GlobalSaveData>();
  if (saveData) {
    saveData->Init();
  } else {
    eng::Log::Error(kTag, "no GlobalSaveData next to the player state; flags and time stamps are not kept");
  }
  // Before the platform client exists its configuration's default holds.
  isOpenGMTool = Client::Ins() ? Client::Ins()->Config.IsOpenGMTool : ClientConfig{}.IsOpenGMTool;

  guidancePro_ = std::make_unique<ESInt>("guidance_progress", 1, true);
  coins_ = std::make_unique<ESInt>("game_coins", 100, true);
  stamina_ = std::make_unique<ESInt>("game_stamina", 5, true);
  diamond_ = std::make_unique<ESInt>("game_diamond", 0, true);
  finishGame_ = std::make_unique<ESInt>("enter_game_num", 0, true);
  loseGame_ = std::make_unique<ESInt>("loseGameNum", 0, true);
  piggyBank_ = std::make_unique<ESInt>("pig_bank_diamond", 0, true);
  pigCycleOver_ = std::make_unique<ESBool>("pig_cycle_over", false, true);
  showDailyVideo_ = std::make_unique<ESBool>("is_show_Daily_Video", false, true);
  maxUnlockLevel_ = std::make_unique<ESInt>("max_unlock_level_index", 10101, true);
  // The position in this list is the Prop number, so it must follow the enum; a swapped pair would
  // give the player's stock of one prop to the other.
  static constexpr std::array<const char*, kPropCount> kPropKeys = {
      "superCookerNum",  "incomeDoubleNum",       "quickCookNum", "magicCandyNum",
      "magicDessertNum", "extraThreeCustomerNum", "extraTimeNum", "extraChoiceNum"};
  for (int i = 0; i < kPropCount; ++i) props_[i] = std::make_unique<ESInt>(kPropKeys[i], 3, true);
  finishGuidance_ = std::make_unique<ESBool>("isRunGuidance", false, true);

  // The setters report nothing themselves; all reporting of coins and diamonds hangs on these two
  // callbacks.
  diamond_->OnValueChange = [this](const int& o, const int& n) { DiamondNumChange(o, n); };
  coins_->OnValueChange = [this](const int& o, const int& n) { OnCoinNumChange(o, n); };

  // The sheets ask us for the level being played and keep the last unlock sequence in the save file.
  DataController::CurrentLevelSource = [] { return CurrentLevel; };
  // The functions look the player state up at each call instead of capturing this object, and do
  // nothing or return no value when it or its save file is absent.
  DataController::SaveOriginal = [](const std::vector<int>& seq) {
    if (auto* g = Ins(); g && g->Store()) g->Store()->SetIntArray(kOriginal, seq);
  };
  DataController::LoadOriginal = []() -> std::optional<std::vector<int>> {
    if (auto* g = Ins(); g && g->Store()) return g->Store()->GetIntArray(kOriginal);
    return std::nullopt;
  };

  BuildAllFoodObjKeyMap();
  LevelCellInfoDict();  // creates it on a first start
}

void GlobalData::BuildAllFoodObjKeyMap() {
  // Clearing first lets the map be built again without keeping dishes from an earlier run.
  AllResFood.clear();
  const UIAssetLoad* assets = UIAssetLoad::uiAssetLoader();
  if (!assets) return;  // logged by the loader; orders then show no dish icons
  for (int hall = 1; hall <= 4; ++hall) {
    auto& dishes = AllResFood[hall];
    const auto& paths = assets->ResFood[static_cast<size_t>(hall - 1)];
    for (size_t i = 0; i < paths.size(); ++i) {
      eng::Template* t = assets->Load(paths[i]);
      if (!t)
        eng::Log::Error(
            kTag, "dish template '" + paths[i] + "' of restaurant " + std::to_string(hall) + " is missing");
      // A missing template is stored as null to keep the later dishes at their own index;
      // OrderSpawnObj treats null as not found.
      dishes[static_cast<int>(i)] = t;
    }
  }
}

// Looks only in the current restaurant. Callers must handle null, which is returned for an unknown
// restaurant, an unknown dish or a template that failed to load.
eng::Template* GlobalData::OrderSpawnObj(int index) const {
  if (auto hall = AllResFood.find(CurrentHall); hall != AllResFood.end()) {
    if (auto dish = hall->second.find(index); dish != hall->second.end() && dish->second) return dish->second;
  }
  eng::Log::Error(
      kTag, "no dish template " + std::to_string(index) + " for restaurant " + std::to_string(CurrentHall));
  return nullptr;
}

void GlobalData::OnDestroyed() {
  // Only the registered instance disconnects the sheets; destroying another copy must not cut off
  // the live one.
  if (ins_.raw() == this) {
    ins_.reset();
    DataController::CurrentLevelSource = nullptr;
    DataController::SaveOriginal = nullptr;
    DataController::LoadOriginal = nullptr;
  }
}

// ---- saved values ----

#define FK_INT_VALUE(Name, member)       \
  int GlobalData::Name() const {         \
    return member ? member->Value() : 0; \
  }                                      \
  void GlobalData::Set##Name(int v) {    \
    if (member) member->SetValue(v);     \
  }
// Each line makes a getter and setter pair without any range limit, unlike the coins, stamina and
// piggy bank below.
FK_INT_VALUE(GuidanecPro, guidancePro_)
FK_INT_VALUE(DiamondNum, diamond_)
FK_INT_VALUE(FinishGameNum, finishGame_)
FK_INT_VALUE(LoseGameNum, loseGame_)
FK_INT_VALUE(MaxUnlockLevelIndex, maxUnlockLevel_)
#undef FK_INT_VALUE

int GlobalData::CoinsNum() const {
  return coins_ ? std::max(0, coins_->Value()) : 0;
}
// The limit applies on writing and on reading, so spending 30 of 20 coins leaves 0, and a negative
// stored number also reads as 0.
void GlobalData::SetCoinsNum(int v) {
  if (coins_) coins_->SetValue(std::max(0, v));
}

int GlobalData::StaminaNum() const {
  return stamina_ ? std::clamp(stamina_->Value(), 0, kMaxStamina) : 0;
}
void GlobalData::SetStaminaNum(int v) {
  if (!stamina_) return;
  v = std::clamp(v, 0, kMaxStamina);
  // The regeneration timer counts from the moment the bar stops being full.
  if (v == 4 && saveData) saveData->SetStaminaDisableTime(TimeUtil::Timestamp());
  // The start time is written before the value, so whatever runs from the value change or the call
  // below finds the new time stamp.
  stamina_->SetValue(v);
  // Called on each set, even when limiting leaves the number as it was.
  OnStaminaValueChanged();
}

int GlobalData::PiggBankNum() const {
  return piggyBank_ ? std::clamp(piggyBank_->Value(), 0, kMaxPiggyBank) : 0;
}
// Whatever goes over the cap is dropped, not carried over.
void GlobalData::SetPiggBankNum(int v) {
  if (piggyBank_) piggyBank_->SetValue(std::clamp(v, 0, kMaxPiggyBank));
}

bool GlobalData::IsPigCycleOver() const {
  return pigCycleOver_ && pigCycleOver_->Value();
}
void GlobalData::SetIsPigCycleOver(bool v) {
  if (pigCycleOver_) pigCycleOver_->SetValue(v);
}
bool GlobalData::IsShowDailyVideo() const {
  return showDailyVideo_ && showDailyVideo_->Value();
}
void GlobalData::SetIsShowDailyVideo(bool v) {
  if (showDailyVideo_) showDailyVideo_->SetValue(v);
}
bool GlobalData::IsFinishGuidance() const {
  return finishGuidance_ && finishGuidance_->Value();
}
void GlobalData::SetIsFinishGuidance(bool v) {
  if (finishGuidance_) finishGuidance_->SetValue(v);
}

// The range test must come first, since p indexes the array.
int GlobalData::PropNum(Prop p) const {
  if (p < 0 || p >= kPropCount || !props_[p]) return 0;
  return std::max(0, props_[p]->Value());
}
void GlobalData::SetPropNum(Prop p, int v) {
  if (p < 0 || p >= kPropCount || !props_[p]) return;
  props_[p]->SetValue(std::max(0, v));
}

// Turns off the switches only; the stock is not touched and nothing is given back.
void GlobalData::DisableAllProps() {
  IsOpenNoFireBlack = IsOpenDoubleCoin = IsOpenQuickCook = false;
}

// Returns a reference so that ChargeBoosters can switch a booster off through it. Any value other
// than the two named cases ends at IsOpenNoFireBlack.
bool& GlobalData::BoosterFlag(Booster b) {
  switch (b) {
    case DoubleCoinBooster:
      return IsOpenDoubleCoin;
    case QuickCookBooster:
      return IsOpenQuickCook;
    default:
      return IsOpenNoFireBlack;
  }
}

// The order must be that of the Booster numbers, because ChargeBoosters reads its argument by the
// same index. Passing an earlier snapshot charges only boosters switched on since then.
GlobalData::BoosterFlags GlobalData::BoostersOn() {
  return {IsOpenNoFireBlack, IsOpenDoubleCoin, IsOpenQuickCook};
}

// A booster's stock is the prop of the same number.
static_assert(int{GlobalData::NoFireBlackBooster} == int{GlobalData::SuperCooker} &&
              int{GlobalData::DoubleCoinBooster} == int{GlobalData::IncomeDouble} &&
              int{GlobalData::QuickCookBooster} == int{GlobalData::QuickCook});

// Takes one prop for each booster that is on and not yet charged, and returns how many were taken.
// With the first two on, the first already charged and one IncomeDouble left, that stock goes from
// 1 to 0 and the result is 1.
int GlobalData::ChargeBoosters(const BoosterFlags& alreadyCharged) {
  static constexpr std::array<const char*, kBoosterCount> kNames = {"IsOpenNoFireBlack", "IsOpenDoubleCoin",
                                                                    "IsOpenQuickCook"};
  static constexpr std::array<AchievementType, kBoosterCount> kAchievements = {
      AchievementType::UseSuperKitchenware, AchievementType::UseDoubleIncome,
      AchievementType::UseInstantCooking};
  int charged = 0;
  for (size_t i = 0; i < kBoosterCount; ++i) {
    bool& on = BoosterFlag(static_cast<Booster>(i));
    // This test comes before the stock check, so a booster already paid for stays on even when its
    // last prop is gone.
    if (!on || alreadyCharged[i]) continue;
    const auto stock = static_cast<Prop>(i);
    if (PropNum(stock) < 1) {
      // A switch left on from an earlier level, or its last one spent meanwhile: no free booster.
      on = false;
      eng::Log::Warning(kTag, std::string(kNames[i]) + " was on with none left; switched off");
      continue;
    }
    // Achievements are counted per kind of booster, while the daily task counts them all together,
    // one step per charged booster.
    SetPropNum(stock, PropNum(stock) - 1);
    if (ModAchievement* achievements = ModAchievement::Ins()) achievements->AddProgress(kAchievements[i], 1);
    if (ModDailyTask* tasks = ModDailyTask::Ins()) tasks->AddProgress(DailyTaskType::AsDivineHelp, 1);
    ++charged;
  }
  return charged;
}

void GlobalData::DiamondNumChange(int oldV, int endV) {
  if (DiamondCounterHook) DiamondCounterHook(oldV, endV);
  // 64-bit so that a change across the whole int range is reported right.
  const long long diff = static_cast<long long>(endV) - oldV;
  // A change of 0 falls on the income side.
  if (diff >= 0)
    Analytics::StatEvent("钻石收入", {{"收入数量", std::to_string(diff)}});
  else
    Analytics::StatEvent("钻石消耗", {{"消耗数量", std::to_string(-diff)}});
}

void GlobalData::OnCoinNumChange(int oldV, int newV) {
  const long long diff = static_cast<long long>(newV) - oldV;
  // Spending ends here, so the daily task counts coins earned and is not reduced by coins spent.
  if (diff < 0) {
    Analytics::StatEvent("金币消耗", {{"消耗数量", std::to_string(-diff)}});
    return;
  }
  if (ModDailyTask* tasks = ModDailyTask::Ins())
    tasks->AddProgress(DailyTaskType::FullPocket, static_cast<int>(diff));
  Analytics::StatEvent("金币收入", {{"收入数量", std::to_string(diff)}});
}

// ---- level progress ----

GlobalData::Dict GlobalData::DefaultLevelCells() const {
  // Keys are restaurant * 100 + cell, which gives 101 to 120, 201 to 220, 301 to 340 and 401 to
  // 440. The value -1 means locked, 0 open without stars, and 1 to 3 the stars won.
  Dict d;
  for (int hall = 1; hall <= 4; ++hall)
    for (int main = 1; main <= kCellsPerHall[hall - 1]; ++main) d[hall * 100 + main] = -1;
  // Must follow the loop, which has just locked this cell too; without it a new player would have
  // no level to start.
  d[101] = 0;
  return d;
}

GlobalData::HallItems GlobalData::DefaultHallItems() const {
  HallItems items;
  for (int hall = 1; hall <= 4; ++hall) {
    int len = 0;
    try {
      if (dataCtrl) len = dataCtrl->GetCutHallItemLvArrLength(hall);
    } catch (const std::exception& e) {
      // A sheet without rows must not stop the boot: that restaurant simply has no items yet.
      eng::Log::Error(kTag,
                      std::string("no item slots for restaurant ") + std::to_string(hall) + ": " + e.what());
    }
    // A negative length would turn into a huge size in the cast, so it is raised to 0 first. Each
    // slot starts at level 1.
    items[hall] = std::vector<int>(static_cast<size_t>(std::max(0, len)), 1);
  }
  return items;
}

GlobalData::Dict GlobalData::DefaultLevelIndex() const {
  Dict d;
  // Entries run from 1 to the configured total with only the first open; a total of 0 gives an
  // empty dictionary.
  const int total = Config::Ins()->totalLevelNum;
  for (int i = 1; i <= total; ++i) d[i] = i == 1 ? 0 : -1;
  return d;
}

// Reads the save file again on each call and refreshes the member copy, which GetCutOwnStarNum and
// ControlLevelUnlock use directly.
GlobalData::Dict GlobalData::LevelCellInfoDict() {
  eng::SaveData* store = Store();
  if (!store) {
    // Without a save file the member copy is the only record, so the defaults must not replace it
    // once it is filled.
    if (levelCellInfoDict_.empty()) levelCellInfoDict_ = DefaultLevelCells();
    return levelCellInfoDict_;
  }
  if (auto obj = store->GetObject(kLevelCellInfo)) {
    // Stored cells are laid over the defaults, so cells missing from a save appear as locked, and
    // 101 as open.
    levelCellInfoDict_ = ReadDict(*obj, DefaultLevelCells(), kLevelCellInfo);
  } else {
    levelCellInfoDict_ = DefaultLevelCells();
    store->SetObject(kLevelCellInfo, ToJson(levelCellInfoDict_));
  }
  return levelCellInfoDict_;
}

// The copy and the save file change together; writing only one would make the star count disagree
// with the stored cells.
void GlobalData::SetLevelCellInfoDict(const Dict& d) {
  levelCellInfoDict_ = d;
  if (auto* store = Store()) store->SetObject(kLevelCellInfo, ToJson(d));
}

GlobalData::HallItems GlobalData::HallItemLevelDict() {
  HallItems items = DefaultHallItems();
  eng::SaveData* store = Store();
  if (!store) return items;
  auto obj = store->GetObject(kHallItemLevel);
  // On the first start the defaults are stored too, so later calls find an entry.
  if (!obj) {
    SetHallItemLevelDict(items);
    return items;
  }
  for (auto& [k, v] : obj->items()) {
    // atoi gives 0 for text that is not a number, and the range test below then rejects it.
    const int hall = std::atoi(k.c_str());
    std::vector<int> arr;
    bool ok = hall >= 1 && hall <= 4 && v.is_array();
    for (size_t i = 0; ok && i < v.size(); ++i) {
      ok = v[i].is_number_integer();
      // Levels outside 0 to 3 are pulled to the nearest end, so a stored 7 becomes 3.
      if (ok) arr.push_back(std::clamp(v[i].get<int>(), 0, 3));
    }
    if (!ok) {
      eng::Log::Error(kTag, "entry '" + k + "' of \"HallItemLevel\" is damaged; using its default");
      continue;
    }
    // The stored list replaces the default as a whole and may differ from it in length, so the
    // readers below check a slot against the size before using it.
    items[hall] = std::move(arr);
  }
  return items;
}

void GlobalData::SetHallItemLevelDict(const HallItems& d) {
  nlohmann::json obj = nlohmann::json::object();
  for (const auto& [k, v] : d) obj[std::to_string(k)] = v;
  if (auto* store = Store()) store->SetObject(kHallItemLevel, std::move(obj));
}

// No copy is kept in memory, unlike the cells: without a save file this gives the defaults each
// time, and SetLevelIndexDict has no effect.
GlobalData::Dict GlobalData::LevelIndexDict() {
  eng::SaveData* store = Store();
  if (!store) return DefaultLevelIndex();
  if (auto obj = store->GetObject(kLevelIndex)) return ReadDict(*obj, DefaultLevelIndex(), kLevelIndex);
  Dict d = DefaultLevelIndex();
  SetLevelIndexDict(d);
  return d;
}

void GlobalData::SetLevelIndexDict(const Dict& d) {
  if (auto* store = Store()) store->SetObject(kLevelIndex, ToJson(d));
}

// Adds up the member copy, not the save file. Locked cells hold -1 and must not lower the sum: 3,
// 2, 0 and -1 give 5.
int GlobalData::GetCutOwnStarNum() const {
  int sum = 0;
  for (const auto& [cell, stars] : levelCellInfoDict_)
    if (stars > 0) sum += stars;
  return sum;
}

// Reads all cells, changes one and writes them all back. A lower value replaces a higher one,
// which is why ControlLevelUnlock looks at the cell first. More than 3 for a known cell is
// ignored.
void GlobalData::SetLevelIndex(int key, int newValue) {
  Dict d = LevelCellInfoDict();
  auto it = d.find(key);
  if (it != d.end() && newValue > 3) return;
  d[key] = newValue;
  SetLevelCellInfoDict(d);
}

// Acts only for a second index of 1. Cell 105 then opens cell 106 with 0 stars and stores 10501 as
// the highest unlocked level. After a restaurant's last cell, such as 120, the number is stored
// only once the stars reach the next restaurant's requirement.
void GlobalData::FindNextLevel(int cutLevelKey, int secondIndex) {
  if (secondIndex != 1) return;
  const int hall = cutLevelKey / 100;
  if (!IsLastCell(cutLevelKey)) {
    SetLevelIndex(cutLevelKey + 1, 0);
    SetMaxUnlockLevelIndex(cutLevelKey * 100 + 1);
    return;
  }
  // The last cell of the last restaurant has no next restaurant to wait for.
  if (hall == 4 || GetCutOwnStarNum() >= hallUnlockNum[hall + 1])
    SetMaxUnlockLevelIndex(cutLevelKey * 100 + 1);
}

void GlobalData::ControlLevelUnlock() {
  const int stars = GetCutOwnStarNum();
  int cell = 0;
  if (stars == hallUnlockNum[2])
    cell = 201;
  else if (stars == hallUnlockNum[3])
    cell = 301;
  else if (stars == hallUnlockNum[4])
    cell = 401;
  if (cell == 0) return;
  // Only a locked cell opens: re-running this on the lobby must never wipe stars already won there.
  auto it = levelCellInfoDict_.find(cell);
  // A cell missing from the copy counts as locked.
  if (it == levelCellInfoDict_.end() || it->second < 0) SetLevelIndex(cell, 0);
}

// Takes the first three digits, so level 10503 gives cell 105. A number with fewer digits gives 0,
// which is no valid cell.
int GlobalData::GetCutLevelKey() const {
  const std::string text = std::to_string(CurrentLevel);
  return text.size() >= 3 ? std::stoi(text.substr(0, 3)) : 0;
}

// Goes to the first level of the following cell: 10503 in restaurant 1 gives 1 * 10000 + 6 * 100 +
// 1 = 10601.
int GlobalData::GetNextLevelIndex() const {
  const auto ms = GetCutMainAndSecondLevel();
  return CurrentHall * 10000 + (ms[0] + 1) * 100 + 1;
}

std::array<int, 2> GlobalData::GetCutMainAndSecondLevel() const {
  // The lookup is made only for a level the sheets contain; otherwise the digits give the same
  // kind of pair, 10503 becoming {5, 3}.
  if (dataCtrl && dataCtrl->LevelOutSidesMap.contains(CurrentLevel))
    return dataCtrl->GetCutMainAndSecondIndex(CurrentLevel);
  // Derived from the key itself when the sheets do not know the level.
  return {CurrentLevel / 100 % 100, CurrentLevel % 100};
}

// Numbers the cells through all restaurants by adding the cells of those before: cell 7 of
// restaurant 3 is 47. An unknown restaurant gives -1, which ChangeStarCount rejects.
int GlobalData::GetlevelsIndex() const {
  const int main = GetCutMainAndSecondLevel()[0];
  switch (CurrentHall) {
    case 1:
      return main;
    case 2:
      return main + 20;
    case 3:
      return main + 40;
    case 4:
      return main + 80;
    default:
      return -1;
  }
}

// Returns a copy, so changes to it are kept only through ChangeCutHallItemLevel. An unknown
// restaurant gives an empty list.
std::vector<int> GlobalData::GetCutHallItemLevelArr(int hallIndex) {
  HallItems items = HallItemLevelDict();
  auto it = items.find(hallIndex);
  return it == items.end() ? std::vector<int>{} : it->second;
}

void GlobalData::ChangeCutHallItemLevel(int hallIndex, const std::vector<int>& changedLevelArr) {
  // The whole dictionary is read and written back, because the save file holds all restaurants
  // under one key.
  HallItems items = HallItemLevelDict();
  items[hallIndex] = changedLevelArr;
  SetHallItemLevelDict(items);
}

// Level 0 in the result marks an item as still locked: levels {1, 2, 3} with sequence {1, 0, 1}
// give {1, 0, 3}. Slots past the end of the sequence keep their level, and nothing is saved.
std::vector<int> GlobalData::CheckUnlockArr(int hallIndex, int cutLevel) {
  std::vector<int> levels = GetCutHallItemLevelArr(hallIndex);
  if (!dataCtrl) return levels;
  const std::vector<int>& seq = dataCtrl->GetHallItemUnlockSeqArr(hallIndex, cutLevel);
  for (size_t i = 0; i < levels.size() && i < seq.size(); ++i)
    if (seq[i] == 0) levels[i] = 0;
  return levels;
}

std::vector<int> GlobalData::GetCutHallItemLvAndUnlockArr(int hallIndex, int diffLevel) {
  // find gives a pointer to the stored table pointer, so both are tested before use. A level
  // without a sequence gets the plain item levels, with nothing locked.
  auto* const* table = dataCtrl ? dataCtrl->ItemUnlockSeqDict.find(hallIndex) : nullptr;
  if (!table || !*table || !(*table)->contains(diffLevel)) return GetCutHallItemLevelArr(hallIndex);
  return CheckUnlockArr(hallIndex, diffLevel);
}

// Level 3 is the highest. An empty list gives false, as there is nothing to upgrade.
bool GlobalData::CutShopExistNoFullLevel(int hallIndex) {
  const auto levels = GetCutHallItemLevelArr(hallIndex);
  return std::any_of(levels.begin(), levels.end(), [](int l) { return l < 3; });
}

void GlobalData::ChangeStarCount() {
  const int running = GetlevelsIndex();
  const int lastDigit = CurrentLevel % 10;
  const auto size = static_cast<int>(LevelStars.size());
  // The list comes from scene data; a level outside it must not write past its end.
  if (running < 1 || running > size) {
    eng::Log::Error(kTag, "no star entry for level " + std::to_string(CurrentLevel));
    return;
  }
  // The last digit is one more than the stars shown: level 10503 writes "2" into entry 4, the
  // fifth cell.
  LevelStars[static_cast<size_t>(running - 1)] = std::to_string(lastDigit - 1);
  // Progress moves on only for the cell right after the highest one reached, and only when at
  // least one star was won. The following cell then opens with "0", if the list has one.
  if (lastDigit != 1 && running == CurrentMaxLevel + 1) {
    CurrentMaxLevel = running;
    if (running < size) LevelStars[static_cast<size_t>(running)] = "0";
  }
}

// ---- food states ----

int GlobalData::CalcStateSellValue(int foodId) {
  const auto& form = FoodStateTables::ResStateFoodForm();
  auto hall = form.find(CurrentHall);
  if (hall == form.end() || !hall->second.contains(foodId)) {
    eng::Log::Error(kTag, "没有这个食物状态: " + std::to_string(CurrentHall) + "-" + std::to_string(foodId));
    return 0;
  }
  if (!dataCtrl) return 0;
  const std::vector<int> levels = GetCutHallItemLevelArr(CurrentHall);
  int sum = 0;
  for (int slot : hall->second.at(foodId)) {
    // A slot beyond the saved levels is priced as level 1.
    const int level = slot < static_cast<int>(levels.size()) ? levels[slot] : 1;
    const std::vector<int>& row = dataCtrl->GetCutItemLvSellPrice(CurrentHall, level);
    if (slot >= static_cast<int>(row.size())) {
      eng::Log::Error(kTag, "售价和CD表中没有这个物品:" + std::to_string(slot) +
                                " -- 数组的长度:" + std::to_string(row.size()));
      // Only the slot without a price is left out; the remaining ones still count.
      continue;
    }
    sum += row[slot];
  }
  return sum;
}

// An unknown restaurant or stage gives {0, 0}, which a caller cannot tell from a real pair of
// zeros except by the log.
std::array<int, 2> GlobalData::GetCutFoodStateIndex(int stageIndex) const {
  const auto& ids = FoodStateTables::ResStateId();
  auto it = ids.find(CurrentHall);
  if (it == ids.end() || stageIndex < 0 || stageIndex >= static_cast<int>(it->second.size())) {
    eng::Log::Error(kTag, "no food state for stage " + std::to_string(stageIndex) + " of restaurant " +
                              std::to_string(CurrentHall));
    return {0, 0};
  }
  return it->second[stageIndex];
}

// The two indexes do different work: levelIndex names the item whose level selects the sheet row,
// and sellIndex selects the entry in that row. An item outside the saved levels uses the row of
// level 1.
int GlobalData::GetCutItemCdTime(int levelIndex, int sellIndex) {
  const std::vector<int> levels = GetCutHallItemLevelArr(CurrentHall);
  const int level = levelIndex >= 0 && levelIndex < static_cast<int>(levels.size()) ? levels[levelIndex] : 1;
  if (!dataCtrl) return 0;
  const std::vector<int>& row = dataCtrl->GetCutItemLvSellPrice(CurrentHall, level);
  if (row.empty()) {
    eng::Log::Error(kTag, "没有拿到物品等级对应的价格和CD时间.");
    return 0;
  }
  // Both ends are checked, so a negative index is logged and gives 0 just like one past the end.
  if (sellIndex >= 0 && sellIndex < static_cast<int>(row.size())) return row[sellIndex];
  eng::Log::Error(kTag, "售价和CD表中没有这个物品:" + std::to_string(sellIndex) +
                            " -- 数组的长度:" + std::to_string(row.size()));
  return 0;
}

}  // namespace game
