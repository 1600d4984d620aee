/*
 * Turns sets, maps, vectors and colours into new JSON arrays, and hands out numbered slots in an
 * integer array. The map conversions share PairsToJson and differ in the two member names they
 * pass. Sets go straight to JArray::New and lists of records to JArray::From.
 */
#include "core/json/ExtensionMethods.h"

#include <algorithm>

namespace game {

using KelmPlugin::Data::Json::JArray;
using KelmPlugin::Data::Json::JObject;
using KelmPlugin::Data::Json::JRef;

namespace {

// A std::map iterates in ascending key order, so the entries come out sorted by key, and an empty
// map gives an empty array. With "gameDiff" and "maxLevel", {2: 5, 1: 9} becomes [{"gameDiff": 1,
// "maxLevel": 9}, {"gameDiff": 2, "maxLevel": 5}].
template <class Map>
JRef<JArray> PairsToJson(const Map& map, const char* keyName, const char* valueName) {
  auto array = JArray::New();
  for (const auto& [key, value] : map) {
    auto entry = JObject::New();
    entry->Set(keyName, key);
    entry->Set(valueName, value);
    array->Add(entry);
  }
  return array;
}

}  // namespace

JRef<JArray> ExtensionMethods::ToJson(const std::set<int>& themes) {
  return JArray::New(themes);
}

JRef<JArray> ExtensionMethods::ToJson(const std::set<std::string>& strings) {
  return JArray::New(strings);
}

JRef<JArray> ExtensionMethods::ToJson(const std::map<int, bool>& map) {
  return PairsToJson(map, "levelId", "isLocked");
}

JRef<JArray> ExtensionMethods::ToJson(const std::map<int, int>& gameDiffAndMaxLevel) {
  return PairsToJson(gameDiffAndMaxLevel, "gameDiff", "maxLevel");
}

// Has its own name because its parameter type is the same as that of the ToJson above, which rules
// out an overload.
JRef<JArray> ExtensionMethods::ToJsonDic(const std::map<int, int>& gameDiffLastIn) {
  return PairsToJson(gameDiffLastIn, "gameDiff", "lastInIn");
}

JRef<JArray> ExtensionMethods::ToJson(const std::map<int, std::vector<int>>& diff2Index) {
  return PairsToJson(diff2Index, "gameDiff", "levelList");
}

// The key name starts with a capital here, unlike "gameDiff" in the other conversions.
JRef<JArray> ExtensionMethods::DicToJson(const std::map<int, std::vector<int>>& gameDiffDict) {
  return PairsToJson(gameDiffDict, "GameDiff", "lastInAndMaxIndex");
}

JRef<JArray> ExtensionMethods::ToJson(const glm::ivec2& vector) {
  auto array = JArray::New();
  array->Add(static_cast<int32_t>(vector.x));
  array->Add(static_cast<int32_t>(vector.y));
  return array;
}

JRef<JArray> ExtensionMethods::ToJson(const eng::Color& color) {
  auto array = JArray::New();
  array->Add(color.r);
  array->Add(color.g);
  array->Add(color.b);
  return array;
}

JRef<JArray> ExtensionMethods::ListToJson(
    const std::vector<std::shared_ptr<KelmPlugin::Data::Json::IToJson>>& list) {
  return JArray::From(list);
}

int ExtensionMethods::GetCutSeqIndex(std::span<int> seqArray) {
  const std::size_t slots = std::min<std::size_t>(4, seqArray.size());
  for (std::size_t i = 0; i < slots; ++i) {
    // The claim is written into the caller's storage: [1, 0, 3, 0] becomes [1, 2, 3, 0] and gives
    // 2, the next call gives 4, and the one after that gives 0.
    if (seqArray[i] == 0) {
      seqArray[i] = static_cast<int>(i) + 1;
      return seqArray[i];
    }
  }
  return 0;
}

}  // namespace game
