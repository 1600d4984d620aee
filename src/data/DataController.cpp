/*
 * Loads the configuration sheets from JSON text assets into ordered tables and answers lookups on
 * them. OnCreated parses the documents, OnInit then turns their sheets into typed rows, and the
 * lookups rely on both having run. Each restaurant has its own price, unlock, picture and sale
 * tables, reached by restaurant number through dictionaries of pointers to member tables. A bad
 * sheet throws inside the readers and makes OnInit return false. A lookup with an unknown key
 * either throws std::out_of_range or falls back to a default, depending on the method.
 */
#include "data/DataController.h"

#include <cstdlib>
#include <limits>
#include <map>
#include <sstream>
#include <stdexcept>

#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"

namespace game {

namespace J = KelmPlugin::Data::Json;

ENG_REGISTER(DataController, "DataController") {}

namespace {

constexpr const char* kTag = "DataController";

// A sheet that cannot be read stops the load; OnInit reports it once.
struct SheetError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The expected layout is a sheet name holding an object whose "Values" is an array of rows. A null
// asset is one that LoadAssets could not read.
J::JRef<J::JToken> Rows(const J::JRef<J::JToken>& asset, const char* sheet) {
  if (!asset) throw SheetError(std::string("缺少配置表: ") + sheet);
  J::JRef<J::JToken> values = (*(*asset)[sheet])["Values"];
  if (!values || !values->IsArray()) throw SheetError(std::string("配置表缺少 Values: ") + sheet);
  return values;
}

// Guarantees an array with at least one cell, so column 0 can be read as the key and a count of
// the remaining columns cannot go below zero.
J::JRef<J::JToken> Row(const J::JRef<J::JToken>& rows, int i, const char* sheet) {
  J::JRef<J::JToken> row = (*rows)[i];
  if (!row->IsArray() || row->Count() < 1)
    throw SheetError(std::string(sheet) + " 第 " + std::to_string(i) + " 行不是数组");
  return row;
}

int Cell(const J::JRef<J::JToken>& row, int col) {
  return (*row)[col]->AsInt();
}
std::string Text(const J::JRef<J::JToken>& row, int col) {
  return (*row)[col]->AsString();
}

// A repeated key is an error, not an overwrite, so two rows with the same id stop the whole load.
// A table must therefore be emptied before it is filled again.
template <class V>
void Add(OrderedMap<int, V>& table, int key, V value, const char* sheet) {
  if (!table.emplace(key, std::move(value)).second)
    throw SheetError(std::string(sheet) + " 重复的键: " + std::to_string(key));
}

[[noreturn]] void Missing(const char* what, int key) {
  throw std::out_of_range(std::string(what) + ": the given key '" + std::to_string(key) +
                          "' was not present in the dictionary.");
}

// For keys that have to exist: gives a reference into the table itself, so writing through it
// changes the loaded data, or throws with the table name and key.
template <class V>
V& Must(OrderedMap<int, V>& table, int key, const char* what) {
  if (V* v = table.find(key)) return *v;
  Missing(what, key);
}
template <class V>
const V& Must(const OrderedMap<int, V>& table, int key, const char* what) {
  if (const V* v = table.find(key)) return *v;
  Missing(what, key);
}

std::string JoinInts(const std::vector<int>& v) {
  std::string s;
  for (size_t i = 0; i < v.size(); ++i) s += (i ? "," : "") + std::to_string(v[i]);
  return s;
}

// Reverses JoinInts: "3,1,4" gives {3, 1, 4}, and empty text gives an empty list rather than
// nullopt. An empty piece between commas or a non-number rejects the whole text, but a single
// trailing comma is accepted because getline yields no piece after it.
std::optional<std::vector<int>> ParseInts(const std::string& s) {
  std::vector<int> out;
  std::stringstream in(s);
  std::string piece;
  while (std::getline(in, piece, ',')) {
    char* end = nullptr;
    long v = std::strtol(piece.c_str(), &end, 10);
    if (piece.empty() || *end != '\0') return std::nullopt;
    out.push_back(static_cast<int>(v));
  }
  return out;
}

}  // namespace

void DataController::OnCreated() {
  Singleton<DataController>::OnCreated();
  originalUnlockArr.clear();
  LoadAssets();
}

void DataController::LoadAssets() {
  // A failure is logged and kept as null while the other files still load; the error surfaces
  // again in Rows, when OnInit needs a sheet from that file.
  auto parse = [](const char* path) -> J::JRef<J::JToken> {
    const auto* text = eng::Resources::Load<eng::TextAsset>(path);
    if (!text) {
      eng::Log::Error(kTag, std::string("缺少配置文件: ") + path);
      return nullptr;
    }
    J::JRef<J::JToken> doc = J::JToken::OptParse(text->text(), nullptr);
    if (!doc || !doc->IsObject()) {
      eng::Log::Error(kTag, std::string("配置文件不是 JSON 对象: ") + path);
      return nullptr;
    }
    return doc;
  };
  levelUnlockConfig = parse(kLevelUnlockConfig);
  levelOrderConfig = parse(kLevelOrderConfig);
  ItemLvPriceValueImgConfig = parse(kItemLvPriceValueImgConfig);
  DailySignRewardConfig = parse(kDailySignRewardConfig);
  AchievementConfig = parse(kAchievementConfig);
}

// Can run again, since each table is emptied before its sheet is read. After a failure the tables
// read so far stay filled and the later ones keep what they held, so a false result means the data
// as a whole must not be used.
bool DataController::OnInit() {
  try {
    ReadComboReward();
    ReadLevelOutSideData();
    ReadLevelOrder();
    ReadDailyReward();
    ReadAchievement();
    ReadDailyTask();

    // The readers only add rows, so without this reset a second run would stop at the first
    // repeated key.
    ItemUpgradePriceOne = {}, ItemUpgradePriceTwo = {}, ItemUpgradePriceThree = {}, ItemUpgradePriceFour = {};
    ReadItemPrice("PriceShow_1", ItemUpgradePriceOne);
    ReadItemPrice("PriceShow_2", ItemUpgradePriceTwo);
    ReadItemPrice("PriceShow_3", ItemUpgradePriceThree);
    ReadItemPrice("PriceShow_4", ItemUpgradePriceFour);
    ItemUpgradePriceDict = {};
    // The dictionaries hold addresses of member tables, not copies: a refilled table is seen at
    // once, but the pointers are valid only while this object stays alive and in place.
    ItemUpgradePriceDict.emplace(1, &ItemUpgradePriceOne);
    ItemUpgradePriceDict.emplace(2, &ItemUpgradePriceTwo);
    ItemUpgradePriceDict.emplace(3, &ItemUpgradePriceThree);
    ItemUpgradePriceDict.emplace(4, &ItemUpgradePriceFour);

    LevelUnlockedMapOne = {}, LevelUnlockedMapTwo = {}, LevelUnlockedMapThree = {}, LevelUnlockedMapFour = {};
    ReadLevelUnlockData("restaurant_1", LevelUnlockedMapOne);
    ReadLevelUnlockData("restaurant_2", LevelUnlockedMapTwo);
    ReadLevelUnlockData("restaurant_3", LevelUnlockedMapThree);
    ReadLevelUnlockData("restaurant_4", LevelUnlockedMapFour);
    ItemUnlockSeqDict = {};
    ItemUnlockSeqDict.emplace(1, &LevelUnlockedMapOne);
    ItemUnlockSeqDict.emplace(2, &LevelUnlockedMapTwo);
    ItemUnlockSeqDict.emplace(3, &LevelUnlockedMapThree);
    ItemUnlockSeqDict.emplace(4, &LevelUnlockedMapFour);

    ItemLvImgShowOne = {}, ItemLvImgShowTwo = {}, ItemLvImgShowThree = {}, ItemLvImgShowFour = {};
    ReadLevelPictureShow("PictureShow_1", ItemLvImgShowOne);
    ReadLevelPictureShow("PictureShow_2", ItemLvImgShowTwo);
    ReadLevelPictureShow("PictureShow_3", ItemLvImgShowThree);
    ReadLevelPictureShow("PictureShow_4", ItemLvImgShowFour);
    ItemImgShowDict = {};
    ItemImgShowDict.emplace(1, &ItemLvImgShowOne);
    ItemImgShowDict.emplace(2, &ItemLvImgShowTwo);
    ItemImgShowDict.emplace(3, &ItemLvImgShowThree);
    ItemImgShowDict.emplace(4, &ItemLvImgShowFour);

    ItemLvToSellPriceOne = {}, ItemLvToSellPriceTwo = {}, ItemLvToSellPriceThree = {},
    ItemLvToSellPriceFour = {};
    ReadItemLevelValue("NumberContent_1", ItemLvToSellPriceOne);
    ReadItemLevelValue("NumberContent_2", ItemLvToSellPriceTwo);
    ReadItemLevelValue("NumberContent_3", ItemLvToSellPriceThree);
    ReadItemLevelValue("NumberContent_4", ItemLvToSellPriceFour);
    ItemLvSellPriceDict = {};
    ItemLvSellPriceDict.emplace(1, &ItemLvToSellPriceOne);
    ItemLvSellPriceDict.emplace(2, &ItemLvToSellPriceTwo);
    ItemLvSellPriceDict.emplace(3, &ItemLvToSellPriceThree);
    ItemLvSellPriceDict.emplace(4, &ItemLvToSellPriceFour);
  } catch (const std::exception& e) {
    // Wrong cell types surface as the JSON model's type errors; either way the load stops here.
    eng::Log::Error(kTag, std::string("配置表读取中止: ") + e.what());
    return false;
  }
  // Runs last, so the hook can already use the lookups; it is not reached when a sheet failed.
  if (LoadAllModHook) LoadAllModHook();
  return true;
}

void DataController::ReadComboReward() {
  comboRewardDict = {};
  auto rows = Rows(levelOrderConfig, "combo_reward");
  for (int i = 0; i < rows->Count(); ++i) {
    auto row = Row(rows, i, "combo_reward");
    Add(comboRewardDict, Cell(row, 0), std::array<int, 3>{Cell(row, 1), Cell(row, 2), Cell(row, 3)},
        "combo_reward");
  }
}

void DataController::ReadLevelOutSideData() {
  LevelOutSidesMap = {};
  auto rows = Rows(levelOrderConfig, "levelOutSide");
  for (int i = 0; i < rows->Count(); ++i) {
    auto row = Row(rows, i, "levelOutSide");
    LevelOutSide l;
    l.levelMainIndex = Cell(row, 1);
    l.levelSecondIndex = Cell(row, 2);
    l.secondGoalType = Cell(row, 3);
    // Three goal slots, where the position is the goal's kind; GetCutLvMainGoalNum returns the
    // last slot that is not zero.
    l.firstGoal = {Cell(row, 4), Cell(row, 5), Cell(row, 6)};
    l.diamondReward = Cell(row, 7);
    l.openPatience = Cell(row, 8);
    Add(LevelOutSidesMap, Cell(row, 0), l, "levelOutSide");
  }
}

// Each row feeds three tables under one key: the random level, the constant level and the load
// type. The four sheets share these tables, so a level key must be unique across all restaurants.
void DataController::ReadLevelOrder() {
  randomLevelMap = {};
  constantLevelMap = {};
  levelLoadTypeMap = {};
  for (const char* sheet : {"restaurant_1", "restaurant_2", "restaurant_3", "restaurant_4"}) {
    auto rows = Rows(levelOrderConfig, sheet);
    for (int i = 0; i < rows->Count(); ++i) {
      auto row = Row(rows, i, sheet);
      const int n = row->Count();
      // Three columns are read from the front and four from the back; with fewer than seven they
      // would overlap.
      if (n < 7) throw SheetError(std::string(sheet) + " 第 " + std::to_string(i) + " 行少于 7 列");
      const int key = Cell(row, 0);
      RandomLevel r{key, Cell(row, 1), Cell(row, 2), {}};
      // The dishes fill whatever lies between the fixed columns. With n = 9 they are columns 3 and
      // 4, the three texts are 5 to 7 and the load type is 8; with n = 7 the loop does not run and
      // the list stays empty.
      for (int c = 3; c <= n - 5; ++c) r.dishes.push_back(Cell(row, c));
      Add(randomLevelMap, key, std::move(r), sheet);
      // Sheet columns run OrderIndex, RoleIndex, TimeInterval.
      Add(constantLevelMap, key, ConstantLevel{key, Text(row, n - 4), Text(row, n - 2), Text(row, n - 3)},
          sheet);
      Add(levelLoadTypeMap, key, Cell(row, n - 1), sheet);
    }
  }
}

void DataController::ReadDailyReward() {
  DailyRewardDict = {};
  auto rows = Rows(DailySignRewardConfig, "Daily");
  for (int i = 0; i < rows->Count(); ++i) {
    auto row = Row(rows, i, "Daily");
    Add(DailyRewardDict, Cell(row, 0), Cell(row, 1), "Daily");
  }
}

void DataController::ReadAchievement() {
  AchievementDict = {};
  auto rows = Rows(AchievementConfig, "Achievement");
  auto content = Rows(AchievementConfig, "AchievementContent");
  for (int i = 0; i < rows->Count(); ++i) {
    auto row = Row(rows, i, "Achievement");
    // Numbers and texts are paired by row position, not by key, so both sheets must list their
    // rows in the same order. Column 0 of the text row is not compared with the key.
    auto text = Row(content, i, "AchievementContent");
    std::vector<int> info;
    for (int c = 0; c < 7; ++c) info.push_back(Cell(row, c));
    Add(AchievementDict, info[0], AchievementData(info, {Text(text, 1), Text(text, 2)}), "Achievement");
  }
}

void DataController::ReadDailyTask() {
  DailyTaskDict = {};
  auto rows = Rows(AchievementConfig, "DailyTask");
  auto content = Rows(AchievementConfig, "DailyTaskContent");
  for (int i = 0; i < rows->Count(); ++i) {
    auto row = Row(rows, i, "DailyTask");
    // Paired by position as in ReadAchievement; text columns 1 and 2 become Content, 3 and 4
    // become Name.
    auto text = Row(content, i, "DailyTaskContent");
    std::vector<int> info;
    for (int c = 0; c < 5; ++c) info.push_back(Cell(row, c));
    Add(DailyTaskDict, info[0],
        DailyTaskData(info, {Text(text, 1), Text(text, 2), Text(text, 3), Text(text, 4)}), "DailyTask");
  }
}

// The four per-restaurant item sheets share one shape: key, then one value per column.
template <class V, class Read>
static void ReadKeyedRows(const J::JRef<J::JToken>& asset, const char* sheet,
                          OrderedMap<int, std::vector<V>>& fill, Read read) {
  auto rows = Rows(asset, sheet);
  for (int i = 0; i < rows->Count(); ++i) {
    auto row = Row(rows, i, sheet);
    std::vector<V> values;
    values.reserve(static_cast<size_t>(row->Count() - 1));
    // Values move one place down: the row [2, 50, 80] is stored under key 2 as {50, 80}. Lookups
    // that index by item or sprite id therefore count from 0. Rows may differ in length.
    for (int c = 1; c < row->Count(); ++c) values.push_back(read(row, c));
    Add(fill, Cell(row, 0), std::move(values), sheet);
  }
}

void DataController::ReadItemPrice(const char* tableName, IntRows& fillDict) {
  ReadKeyedRows<int>(ItemLvPriceValueImgConfig, tableName, fillDict, Cell);
}
// Reads levelUnlockConfig, unlike the other three wrappers. ReadLevelOrder uses the same
// restaurant sheet names in levelOrderConfig, where the rows have a different shape.
void DataController::ReadLevelUnlockData(const char* tableName, IntRows& fillDict) {
  ReadKeyedRows<int>(levelUnlockConfig, tableName, fillDict, Cell);
}
void DataController::ReadLevelPictureShow(const char* tableName, TextRows& fillDict) {
  ReadKeyedRows<std::string>(ItemLvPriceValueImgConfig, tableName, fillDict, Text);
}
void DataController::ReadItemLevelValue(const char* tableName, IntRows& fillDict) {
  ReadKeyedRows<int>(ItemLvPriceValueImgConfig, tableName, fillDict, Cell);
}

// ---- lookups ----

std::array<int, 3>& DataController::GetComboRewardArr(int hallIndex) {
  // An unknown restaurant gets the row with key 1; if that is absent too, the call throws.
  if (auto* v = comboRewardDict.find(hallIndex)) return *v;
  return Must(comboRewardDict, 1, "combo_reward");
}

// Without a CurrentLevelSource the level is taken as 10101. An unknown level gets the row at
// position 0, whatever its key, whereas GetCutLevelOutSide falls back to the row with key 10101.
LevelOutSide& DataController::GetCutLevelOutSideInfo() {
  const int level = CurrentLevelSource ? CurrentLevelSource() : 10101;
  if (auto* v = LevelOutSidesMap.find(level)) return *v;
  if (LevelOutSidesMap.empty()) Missing("levelOutSide", level);
  return LevelOutSidesMap.at(0).second;
}

LevelOutSide& DataController::GetCutLevelOutSide(int levelIndex) {
  if (auto* v = LevelOutSidesMap.find(levelIndex)) return *v;
  return Must(LevelOutSidesMap, 10101, "levelOutSide");
}

// Returns {slot, amount} of the last non-zero goal: {0, 20, 0} gives {1, 20}, {5, 0, 7} gives {2,
// 7}, and all zeros give {0, 0}. An unknown level throws.
std::array<int, 2> DataController::GetCutLvMainGoalNum(int levelIndex) const {
  const auto& goal = Must(LevelOutSidesMap, levelIndex, "levelOutSide").firstGoal;
  std::array<int, 2> out{0, 0};
  for (int i = 0; i < static_cast<int>(goal.size()); ++i)
    if (goal[static_cast<size_t>(i)] != 0) out = {i, goal[static_cast<size_t>(i)]};
  return out;
}

std::array<int, 2> DataController::GetCutMainAndSecondIndex(int levelIndex) const {
  const auto& l = Must(LevelOutSidesMap, levelIndex, "levelOutSide");
  return {l.levelMainIndex, l.levelSecondIndex};
}

int DataController::GetLvDiamindNum(int levelIndex) const {
  const auto* l = LevelOutSidesMap.find(levelIndex);
  // An unknown level yields 4 instead of throwing as its neighbours do.
  return l ? l->diamondReward : 4;
}

// Tries the exact level, then the nearest row inside the covered range, then the first row. With
// rows 10101, 10105 and 10109, level 10107 is two away from the last two and gets 10105, while
// 10120 lies outside and gets 10101.
std::vector<int>& DataController::GetHallItemUnlockSeqArr(int cutHallIndex, int cutLevelIndex) {
  IntRows& rows = *Must(ItemUnlockSeqDict, cutHallIndex, "ItemUnlockSeqDict");
  if (rows.empty()) Missing("unlock rows", cutHallIndex);
  if (auto* v = rows.find(cutLevelIndex)) return *v;
  // The bounds are the keys at the first and last positions, not a computed minimum and maximum,
  // so the range test relies on rows in ascending key order.
  const int first = rows.at(0).first;
  const int last = rows.at(rows.size() - 1).first;
  if (first <= cutLevelIndex && cutLevelIndex <= last) {
    // Strictly nearer only: of two rows equally near, the earlier one stays.
    size_t best = 0;
    long long bestDist = std::numeric_limits<long long>::max();
    for (size_t i = 0; i < rows.size(); ++i) {
      const long long d = std::llabs(static_cast<long long>(cutLevelIndex) - rows.at(i).first);
      if (d < bestDist) bestDist = d, best = i;
    }
    return rows.at(best).second;
  }
  return rows.at(0).second;
}

// The result depends on earlier calls: a level with its own row saves that row as "original", and
// a level without one gets the sequence saved last. One saved sequence serves all restaurants when
// PlayerPrefs is used.
std::vector<int>& DataController::GetCutUnlockObjSeq(int cutHallIndex, int cutLevelIndex) {
  IntRows& rows = *Must(ItemUnlockSeqDict, cutHallIndex, "ItemUnlockSeqDict");
  if (auto* v = rows.find(cutLevelIndex)) {
    // SaveOriginal and LoadOriginal replace PlayerPrefs independently, so they should be set as a
    // pair; with just one set, a row is written to one place and looked for in another.
    if (SaveOriginal) {
      SaveOriginal(*v);
    } else {
      eng::PlayerPrefs::SetString("original", JoinInts(*v));
    }
    return *v;
  }
  std::optional<std::vector<int>> saved;
  if (LoadOriginal) {
    saved = LoadOriginal();
  } else if (eng::PlayerPrefs::HasKey("original")) {
    saved = ParseInts(eng::PlayerPrefs::GetString("original"));
  }
  if (saved) {
    // The returned reference is to this member, so the next call that loads a saved sequence
    // overwrites it, and edits to it do not reach the table.
    original_ = std::move(*saved);
    return original_;
  }
  // Nothing saved yet: the restaurant's first row keeps the level start going.
  if (rows.empty()) Missing("unlock rows", cutHallIndex);
  return rows.at(0).second;
}

// The key is that of the restaurant's first level: 1 gives 10101, 2 gives 20201 and 4 gives 40401.
// A missing row throws.
std::vector<int>& DataController::GetHallUnlockSeq(int hallIndex) {
  return Must(*Must(ItemUnlockSeqDict, hallIndex, "ItemUnlockSeqDict"), hallIndex * 10100 + 1, "unlock rows");
}

int DataController::GetCutHallItemLvArrLength(int hallIndex) {
  IntRows& rows = *Must(ItemUnlockSeqDict, hallIndex, "ItemUnlockSeqDict");
  if (rows.empty()) Missing("unlock rows", hallIndex);
  // The first row stands for the restaurant; the lengths of the other rows are not compared.
  return static_cast<int>(rows.at(0).second.size());
}

int DataController::GetNextLvPrice(int hallIndex, int level, int itemId) {
  // Prices are keyed by the level being bought: level 1 reads row 2 and level 2 reads row 3. Level
  // 3 and above stay on row 3, and 0 or below reads row 2 like level 1.
  const int row = level >= 3 ? 3 : level <= 0 ? 2 : level + 1;
  const auto& prices = Must(*Must(ItemUpgradePriceDict, hallIndex, "ItemUpgradePriceDict"), row, "PriceShow");
  return prices.at(static_cast<size_t>(itemId));
}

std::vector<int>& DataController::GetCutItemLvSellPrice(int hallIndex, int cutLevel) {
  IntRows** rows = ItemLvSellPriceDict.find(hallIndex);
  if (!rows) {
    eng::Log::Error(kTag, "未取到當前餐厅: " + std::to_string(hallIndex) + " 当前物品的售价");
    // An unknown restaurant gives an empty list, so callers must check the size before indexing.
    // The member is shared between calls and cleared each time, in case a caller added to it.
    emptyRow_.clear();
    return emptyRow_;
  }
  if (auto* v = (*rows)->find(cutLevel)) return *v;
  eng::Log::Error(kTag, "物品当前等级有误:" + std::to_string(cutLevel));
  // An unknown level is logged and priced as level 1.
  return Must(**rows, 1, "NumberContent");
}

// Levels below 1 use the pictures of level 1, but a level above the last row throws. So does a
// spriteId outside the row, a negative one included, as it turns into a huge index.
std::string DataController::CutLevelSpriteName(int hallIndex, int level, int spriteId) {
  const auto& names =
      Must(*Must(ItemImgShowDict, hallIndex, "ItemImgShowDict"), level < 1 ? 1 : level, "PictureShow");
  return names.at(static_cast<size_t>(spriteId));
}

// This lookup and the two below have no fallback, so callers must pass a key present in the sheet
// or handle std::out_of_range.
int DataController::GetDailyReward(int day) const {
  return Must(DailyRewardDict, day, "Daily");
}

AchievementData& DataController::GetAchievementData(int type) {
  return Must(AchievementDict, type, "Achievement");
}

DailyTaskData& DataController::GetDailyTaskData(int key) {
  return Must(DailyTaskDict, key, "DailyTask");
}

}  // namespace game
